/*
 * Sets text in a box with a pixel font. Font::set() has the text broken into lines, checks that
 * their total height fits, then draws each at its indent. Measuring and drawing share setLine(),
 * so a line that was found to fit is drawn at that same width.
 */
#include "bake/picture/font.hpp"

#include <fmt/core.h>

#include <sstream>
#include <stdexcept>

namespace bake {
namespace {

struct Line {
    Canvas canvas;
    int width = 0;
};

Line setLine(const Font& font, const std::string& text) {
    Line line;
    int x = 0;
    for (const std::string& character : characters(text)) {
        if (character == " ") {
            x += font.spaceWidth;
            continue;
        }
        const auto glyph = font.glyphs.find(character);
        if (glyph == font.glyphs.end())
            throw std::runtime_error(fmt::format("the font has no '{}'", character));
        line.canvas.draw(glyph->second, {x, 0});
        // The width ends at the last glyph and leaves out the gap after it. With glyphs 3 wide, a
        // gap of 1 and a space of 3, "a b" puts b at 3 + 1 + 3 = 7 and is 10 wide.
        line.width = x + glyph->second.box().width;
        x = line.width + font.letterGap;
    }
    return line;
}

std::vector<Line> breakLines(const Font& font, const std::string& text, int width) {
    std::vector<Line> lines;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph, '|');) {
        std::istringstream words(paragraph);
        std::string line;
        for (std::string word; words >> word;) {
            // As every word fits on its own, `line` is never empty when it is pushed for being
            // full below.
            if (const int needed = setLine(font, word).width; needed > width)
                throw std::runtime_error(fmt::format("\"{}\" overflows its box: {} wide in {}", word, needed, width));
            const std::string longer = line.empty() ? word : fmt::format("{} {}", line, word);
            const bool fits = setLine(font, longer).width <= width;
            if (!fits)
                lines.push_back(setLine(font, line));
            line = fits ? longer : word;
        }
        // Also runs for a paragraph without words, so "a||b" keeps an empty line in the middle.
        lines.push_back(setLine(font, line));
    }
    return lines;
}

int indent(int spare, Align align) {
    // Relies on the order of the enumerators, worth 0, 1 and 2: a spare 7 gives 0, 3 or 7.
    return spare * static_cast<int>(align) / 2;
}

} // namespace

Canvas Font::set(const std::string& text, Box box, Align across, Align down) const {
    const auto lines = breakLines(*this, text, box.width);
    const int needed = static_cast<int>(lines.size()) * (height + lineGap) - lineGap;
    if (needed > box.height)
        throw std::runtime_error(
            fmt::format("\"{}\" overflows its box: {} lines, {} high in {}", text, lines.size(), needed, box.height));
    Canvas canvas;
    int y = box.y + indent(box.height - needed, down);
    for (const Line& line : lines) {
        canvas.draw(line.canvas, {box.x + indent(box.width - line.width, across), y});
        y += height + lineGap;
    }
    return canvas;
}

std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> result;
    for (const char byte : text) {
        // In UTF-8, bytes of the form 10xxxxxx continue a character. One at the very start has
        // nothing to continue and opens an entry of its own.
        const bool continues = (byte & 0xc0) == 0x80 && !result.empty();
        if (!continues)
            result.emplace_back();
        result.back() += byte;
    }
    return result;
}

} // namespace bake
