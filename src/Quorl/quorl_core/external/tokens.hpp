#pragma once

#include "Quorl/quorl_core/misc/value.hpp"

#include <vector>

namespace quorl {

/// Cuts an expression into numbers, names and single characters. A minus sign becomes part of the number that it
/// stands before, and the function `neg` before anything else.
std::vector<Value> tokenize(std::string_view expression);

} // namespace quorl
