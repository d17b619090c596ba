/*
 * Lets a failed test show engine values in readable form, and gives the tests two small tools for
 * error messages and long inputs. Tables print through PrintTo again for each entry, so nested
 * ones are written out whole.
 */
#pragma once

#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/value.hpp"

#include <gmock/gmock.h>

namespace quorl {

inline void PrintTo(const Value& value, std::ostream* out) {
    if (!value.table()) {
        *out << (value.text() ? "'" + *value.text() + "'" : value.toString());
        return;
    }
    *out << "{";
    for (const auto& [key, entry] : value.table()->entries())
        *out << ' ' << testing::PrintToString(key) << ": " << testing::PrintToString(entry);
    *out << " }";
}

inline void PrintTo(const Table& table, std::ostream* out) {
    PrintTo(Value(table), out);
}

/// The message of the engine error that `work` throws.
template <class Work>
std::string errorOf(const Work& work) {
    try {
        work();
    } catch (const Error& error) {
        return error.what();
    }
    // Differs from an empty message, which some tests expect. Exceptions of other types pass
    // through.
    return "(no error)";
}

inline std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

} // namespace quorl
