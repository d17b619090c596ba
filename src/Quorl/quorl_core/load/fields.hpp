#pragma once

#include "Quorl/quorl_core/load/map_data.hpp"
#include "Quorl/quorl_core/misc/error.hpp"

#include <nlohmann/json.hpp>

namespace quorl {

/// Checked access to the fields of one object of a map file. A field without a fallback is required.
class Fields {
public:
    using Json = nlohmann::json;

    explicit Fields(const Json& object);

    /// Null when the field is absent.
    const Json* find(std::string_view key) const;

    double number(std::string_view key, std::optional<double> fallback = {}) const;
    std::int64_t whole(std::string_view key, std::int64_t min, std::int64_t max,
                       std::optional<std::int64_t> fallback = {}) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string_view text(std::string_view key, std::optional<std::string_view> fallback = {}) const;
    const Json::array_t& list(std::string_view key) const;
    RawProperties properties() const;

    /// Reads each object of a list with `read(Fields)`. An error names the element as `what` and its number.
    template <class Read>
    auto each(std::string_view key, const char* what, const Read& read) const {
        const Json::array_t& elements = list(key);
        std::vector<decltype(read(*this))> results;
        results.reserve(elements.size());
        for (const Json& element : elements)
            results.push_back(within(inNumbered(what, results.size() + 1), [&] { return read(Fields(element)); }));
        return results;
    }

private:
    [[noreturn]] void fail(std::string_view key, std::string_view expected) const;

    const Json::object_t& object;
};

/// The value, if it is a whole number from `min` to `max`.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value, std::int64_t min, std::int64_t max);

/// Custom properties in either of the editor's forms: an object, or a list of name, type and value records.
RawProperties readProperties(const nlohmann::json& properties);

} // namespace quorl
