#pragma once

#include "bake/image.hpp"

#include <map>
#include <string_view>

namespace bake {

/// The game's colours, each named by one letter. A dot is transparent.
class Palette {
public:
    /// Reads lines of a letter and six hexadecimal digits.
    explicit Palette(const std::filesystem::path& file);

    Colour operator[](char letter) const;
    std::vector<Colour> ramp(std::string_view letters) const;

private:
    std::map<char, Colour> colours;
};

} // namespace bake
