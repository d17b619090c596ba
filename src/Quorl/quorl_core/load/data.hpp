#pragma once

#include "stage/limits.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace quorl::data {

/// A file larger than this part of the memory that the process may have is refused unread: hardly any map is so little
/// larger in memory than its text. A map of many small objects takes 63 times its text to load and build, the level
/// made 100 times as wide 16 times, a long list of cells 10 times. Below that, what a load builds is counted as it
/// goes.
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
