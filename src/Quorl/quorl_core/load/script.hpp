#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace quorl {

/// Runs the editor's Lua export and gives the table that it returns as JSON.
/// The script is data, not code: it must be text, sees no library, and gets only as many instructions and bytes as
/// a plain table of its length could need.
nlohmann::json evaluateDataScript(std::string_view source);

} // namespace quorl
