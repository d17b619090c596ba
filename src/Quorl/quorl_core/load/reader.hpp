#pragma once

#include "Quorl/quorl_core/load/map_data.hpp"

#include <filesystem>
#include <memory>

namespace quorl {

/// Reads and checks a map file and decodes its cells. Whatever the file holds, the result is safe to build from.
std::shared_ptr<MapData> readMap(const std::string& path, const std::filesystem::path& baseFolder);

} // namespace quorl
