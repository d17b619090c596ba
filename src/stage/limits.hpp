#pragma once

#include <cstdint>
#include <filesystem>

namespace stage {

/// The most memory that this process can have: the machine's, or less where a limit on the process or its control
/// group says so.
std::uintmax_t usableMemory();

/// The least bound on memory that the control groups of this process set: its own group's and every parent's, in
/// each hierarchy that is mounted, of either version. `root` is where the system's /proc and /sys are found.
std::uintmax_t groupMemoryLimit(const std::filesystem::path& root = "/");

} // namespace stage
