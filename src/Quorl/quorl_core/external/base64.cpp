/*
 * Decodes through a table made at compile time, collecting six bits per character and giving out a
 * byte whenever eight are there.
 */
#include "Quorl/quorl_core/external/base64.hpp"

#include <array>

namespace quorl {
namespace {

constexpr int notInAlphabet = -1;

constexpr auto sextets = [] {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<int, 256> table{};
    table.fill(notInAlphabet);
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return table;
}();

} // namespace

std::vector<std::uint8_t> decodeBase64(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    unsigned bits = 0;
    int bitCount = 0;
    for (const char c : text) {
        const int sextet = sextets[static_cast<unsigned char>(c)];
        if (sextet == notInAlphabet)
            continue;
        bits = bits << 6 | static_cast<unsigned>(sextet);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // After "TW" there are 12 bits: the upper 8 give 'M', and 4 stay for the next byte.
            // The cast cuts off older bits, which were given out before.
            bytes.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    return bytes;
}

} // namespace quorl
