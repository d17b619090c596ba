#pragma once

#include <optional>
#include <string_view>

namespace bake {

/// The value of whole-number arithmetic such as "3+sin(90,4)*2", or nothing if the text is no such thing.
std::optional<int> evaluate(std::string_view text);

/// A number from 0 to `count` - 1 that looks random but depends only on the seed.
int noise(int seed, int count);

} // namespace bake
