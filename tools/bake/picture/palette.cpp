/*
 * Reads a file of named colours into a map and looks them up by letter, one at a time or as a
 * ramp. A line that breaks the format stops the reading with an error at its place, so a finished
 * palette holds just opaque colours under distinct letters.
 */
#include "bake/picture/palette.hpp"

#include "bake/source.hpp"

#include <fmt/core.h>

#include <cctype>

namespace bake {

Palette::Palette(const std::filesystem::path& file) {
    constexpr std::size_t mostColours = 48;
    for (const Statement& line : readSource(file)) {
        const std::string& letter = line.words.front().text;
        const std::string& hex = line.words.back().text;
        // Capital hexadecimal digits are refused, while capital and small letters name different
        // colours.
        if (line.words.size() != 2 || letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])) ||
            hex.size() != 6 || hex.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw SourceError(line.place, "expected a letter and six hexadecimal digits");
        // For "ff8000", index 1 takes the two digits "80" and gives 128.
        const auto channel = [&](int index) {
            return static_cast<std::uint8_t>(std::stoi(hex.substr(2 * index, 2), nullptr, 16));
        };
        if (!colours.emplace(letter[0], Colour{channel(0), channel(1), channel(2), 255}).second)
            throw SourceError(line.place, fmt::format("'{}' is already defined", letter));
        // Tested after the insertion, so the 48th colour still fits and the 49th fails.
        if (colours.size() > mostColours)
            throw SourceError(line.place, fmt::format("the palette holds at most {} colours", mostColours));
    }
}

Colour Palette::operator[](char letter) const {
    if (letter == '.')
        return {};
    const auto found = colours.find(letter);
    if (found == colours.end())
        throw std::runtime_error(fmt::format("'{}' is not in the palette", letter));
    return found->second;
}

std::vector<Colour> Palette::ramp(std::string_view letters) const {
    std::vector<Colour> result;
    for (const char letter : letters)
        result.push_back((*this)[letter]);
    if (result.empty())
        throw std::runtime_error("expected colours");
    return result;
}

} // namespace bake
