#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace quorl::data {

/// Reads a map file, the editor's ".json" or ".lua" export, and gives its top-level object.
nlohmann::json get(const std::string& path, const std::filesystem::path& baseFolder);

} // namespace quorl::data
