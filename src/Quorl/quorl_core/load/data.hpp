#pragma once

#include "stage/limits.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace quorl::data {

/// The most memory that a load takes for each byte of its file, besides its cells: the text, the tree parsed from it
/// and what is read and built from the tree. A map of many objects takes 13 times its text, a long list of cells 4;
/// this leaves a margin.
constexpr std::uintmax_t loadPerByte = 16;

/// A map file's top-level object, and the size of the file that it was read from. The tree is taken apart from its
/// leaves up when it goes, which takes no memory: the library's own teardown takes a buffer as large as the longest
/// list, which a load that has run out of memory does not have.
struct File {
    File() noexcept = default; // NOLINT(bugprone-exception-escape): a null tree allocates nothing
    File(File&&) = default;
    File& operator=(File&&) = delete;
    ~File();

    nlohmann::json tree = nullptr;
    std::uintmax_t size = 0;
};

/// Reads a map file, the editor's ".json" or ".lua" export. Its text and its tree are taken from `budget`.
File get(const std::string& path, const std::filesystem::path& baseFolder, stage::MemoryBudget& budget);

} // namespace quorl::data
