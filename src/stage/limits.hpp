#pragma once

#include <cstdint>

namespace stage {

/// The most memory that this process can have: the machine's, or less where a limit on the process or its control
/// group says so.
std::uintmax_t usableMemory();

} // namespace stage
