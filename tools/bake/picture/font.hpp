#pragma once

#include "bake/picture/canvas.hpp"

#include <map>
#include <string>

namespace bake {

/// How much of a box's spare room lies before the text, in halves.
enum class Align { start, middle, end };

/// A proportional pixel font. A glyph is as wide as its grid.
struct Font {
    int height = 0;
    int letterGap = 1;
    int spaceWidth = 3;
    int lineGap = 1;
    std::map<std::string, Canvas> glyphs;

    /// Sets a text in a box, breaking lines at blanks where needed and at every '|'. Throws if it does not fit.
    Canvas set(const std::string& text, Box box, Align across, Align down) const;
};

/// The characters of a UTF-8 text.
std::vector<std::string> characters(const std::string& text);

} // namespace bake
