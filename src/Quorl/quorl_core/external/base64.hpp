#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorl {

/// Decodes RFC 4648 Base64. Characters outside its alphabet, padding and line breaks among them, are skipped.
std::vector<std::uint8_t> decodeBase64(std::string_view text);

} // namespace quorl
