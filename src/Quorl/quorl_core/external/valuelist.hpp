#pragma once

#include "Quorl/quorl_core/misc/value.hpp"

/// The notation of property values that begin with "!!!": `1, 2, name: 'hero', size: {w: 16 h: 16}`.
namespace quorl::valuelist {

/// Reads items for as long as they follow; the rest of the text is ignored. Never fails: a table that nests deeper
/// than `maxNesting` ends the reading like any other text that does not fit.
Table read(std::string_view text);

} // namespace quorl::valuelist
