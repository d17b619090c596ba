#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorl {

/// The `count` cell values of a Base64 tile layer. `compression` is empty or "zlib".
/// Data of any other length is an error, and is never inflated further than that length.
std::vector<std::uint32_t> decodeCells(std::string_view base64, std::string_view compression, std::size_t count);

} // namespace quorl
