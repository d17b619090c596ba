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

/// How much more memory this process may take now: the least of what the machine has available and of what each limit
/// leaves over what it bounds already holds: the address space and data of the process, and each control group's
/// usage. `root` is where the system's /proc and /sys are found.
std::uintmax_t memoryLeft(const std::filesystem::path& root = "/");

/// Memory that a piece of work may take, counted down as it builds what it estimates. Once it has been overdrawn, it
/// stays spent.
class MemoryBudget {
public:
    explicit MemoryBudget(std::uintmax_t bytes) : left(bytes) {}

    /// Counts `bytes` against what is left, and tells whether they fit.
    bool take(std::uintmax_t bytes);
    /// Counts `bytes` that the work has let go of as left again, unless it is spent.
    void giveBack(std::uintmax_t bytes) { left = spent ? 0 : left + bytes; }
    std::uintmax_t remaining() const { return left; }
    bool isSpent() const { return spent; }

private:
    std::uintmax_t left;
    bool spent = false;
};

} // namespace stage
