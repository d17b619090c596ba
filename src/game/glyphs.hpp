#pragma once

#include <optional>

namespace game {

/// The frame of a character in every font sheet. Of a two-byte character only "ä" has one, under its first byte.
constexpr std::optional<int> glyphIndex(char character) {
    if (character >= '1' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'Z')
        return character - 'A' + 21;
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 47;
    switch (character) {
    case '0': return 10;
    case ' ': return 11;
    case ',': return 73;
    case '.': return 74;
    case '\xc3': return 75;
    default: return std::nullopt;
    }
}

} // namespace game
