#pragma once

#include <nlohmann/json_fwd.hpp>

namespace quorl::preprocessor {

/// Rewrites what the script export words differently from the JSON export, so that one reader serves both.
/// Tile properties need nothing here: the reader takes them from a `tiles` list in either export.
void process(nlohmann::json& map);

} // namespace quorl::preprocessor
