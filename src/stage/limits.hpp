#pragma once

#include <cstdint>
#include <filesystem>

namespace stage {

/// The most memory that this process can have: the machine's, or less where a limit on the process or its control
/// group says so.
std::uintmax_t usableMemory();

/// Whether the file has a hole: a stretch that was never written and reads as zero bytes, as a sparse file has. No
/// text holds a zero byte, so such a file is no text, however large it claims to be.
bool hasHole(const std::filesystem::path& file);

} // namespace stage
