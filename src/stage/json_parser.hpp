#pragma once

#include "stage/limits.hpp"

#include <nlohmann/json.hpp>

#include <string_view>

namespace stage {

/// A tree parsed from JSON text, or null where the text is no JSON or its tree would not fit.
struct ParsedJson {
    ParsedJson() noexcept = default; // NOLINT(bugprone-exception-escape): a null tree allocates nothing

    nlohmann::json tree = nullptr;
    /// A value nested deeper than the parse allowed was left out, and in an object its key with it.
    bool isCut = false;
    /// The tree would have taken more memory than the parse was given.
    bool isOverBudget = false;
};

/// Parses a whole JSON text. A value that more than `deepest` arrays and objects enclose is left out, so that any
/// recursion over the tree stays shallow. What the tree takes is counted as it is built, each value at what it takes on
/// the heap, against `budget`: where that runs out, the parse stops there, and what it had built is taken apart.
ParsedJson parseJson(std::string_view text, int deepest, MemoryBudget& budget);

/// Empties a tree from its leaves up, which takes no memory: the library's own teardown takes a buffer as large as the
/// longest list, which a process that has run out of memory does not have. Recursion goes as deep as the tree.
void takeApart(nlohmann::json& tree) noexcept;

} // namespace stage
