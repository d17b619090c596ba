#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string>

namespace bake {

/// Enters something that a source has named into a table, in which the name must be new.
void define(auto& table, const std::string& name, auto value) {
    if (!table.emplace(name, std::move(value)).second)
        throw std::runtime_error(fmt::format("'{}' is already defined", name));
}

/// `kind` says in the error what the table holds.
const auto& lookUp(const auto& table, const std::string& name, std::string_view kind) {
    const auto found = table.find(name);
    if (found == table.end())
        throw std::runtime_error(fmt::format("unknown {} '{}'", kind, name));
    return found->second;
}

} // namespace bake
