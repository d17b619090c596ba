#pragma once

#include "Quorl/quorl_core/load/map_data.hpp"
#include "stage/limits.hpp"

#include <filesystem>
#include <functional>
#include <memory>

namespace quorl {

/// Reads and checks a map file and decodes its cells. Whatever the file holds, the result is safe to build from.
/// What the load builds is counted as it goes against what `memoryLeft` gives, and a map that does not fit is refused.
std::shared_ptr<MapData> readMap(
    const std::string& path, const std::filesystem::path& baseFolder,
    const std::function<std::uintmax_t()>& memoryLeft = [] { return stage::memoryLeft(); });

} // namespace quorl
