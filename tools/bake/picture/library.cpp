/*
 * Stores named drawings and fonts for later lookup. Grids are turned into pixels as they are
 * defined, whereas a part keeps its statements untouched until it is used. Grids and parts share
 * one map, and so one set of names. readGrids() serves both the drawings and the glyphs of a font.
 */
#include "bake/picture/library.hpp"

#include "bake/limits.hpp"
#include "bake/names.hpp"

#include <fmt/core.h>

#include <cstdlib>

namespace bake {
namespace {

/// The space between letters, words or lines, which may be negative.
int spacing(Arguments& arguments) {
    const int pixels = arguments.number();
    if (std::abs(pixels) > limits::largestSide)
        throw std::runtime_error(fmt::format("a font spaced {} apart is wider than a picture", pixels));
    return pixels;
}

} // namespace

std::vector<Canvas> Library::readGrids(const std::vector<Statement>& rows, std::size_t count) const {
    if (rows.empty())
        throw std::runtime_error("expected rows of pixels below");
    std::vector<Canvas> grids(count);
    int y = 0;
    for (const Statement& row : rows) {
        blame(row, [&] {
            // Each row needs one word per grid, and a deeper indented row would show up as a body.
            // Words are taken as written, without filling in variables.
            if (row.words.size() != count || !row.body.empty())
                throw std::runtime_error(fmt::format("expected {} grid(s) side by side, evenly indented", count));
            for (std::size_t i = 0; i < count; ++i) {
                int x = 0;
                // One byte is one pixel. Rows may differ in length, since the canvas grows to the
                // widest.
                for (const char letter : row.words[i].text)
                    grids[i].set({x++, y}, palette[letter]);
            }
        });
        ++y;
    }
    return grids;
}

void Library::defineGrids(Arguments& arguments, const std::vector<Statement>& rows) {
    std::vector<std::string> names{arguments.word()};
    std::optional<Point> anchor;
    // Names run until an unquoted "at". Words after the anchor stay unread for the caller.
    while (!arguments.atEnd() && !anchor) {
        if (arguments.take("at"))
            anchor = arguments.point();
        else
            names.push_back(arguments.word());
    }
    const Point origin = anchor.value_or(Point{});
    const auto grids = readGrids(rows, names.size());
    // Moves the anchor to the origin: "at 3 2" puts pixel 3, 2 at 0, 0 in all the grids of the
    // statement. Whether one was given is kept apart, so "at 0 0" differs from none.
    for (std::size_t i = 0; i < names.size(); ++i)
        define(drawings, names[i], Grid{grids[i].movedBy({-origin.x, -origin.y}), anchor.has_value()});
}

void Library::definePart(Arguments& arguments, const std::vector<Statement>& body) {
    const std::string name = arguments.word();
    Part part{.body = body};
    while (!arguments.atEnd())
        part.parameters.push_back(arguments.word());
    define(drawings, name, std::move(part));
}

void Library::defineFont(Arguments& arguments, const std::vector<Statement>& body) {
    const std::string name = arguments.word();
    Font font{.height = arguments.side()};
    // These options may each be left out, but are tried once in this order, so a "gap" written
    // after "space" stays unread.
    if (arguments.take("gap"))
        font.letterGap = spacing(arguments);
    if (arguments.take("space"))
        font.spaceWidth = spacing(arguments);
    if (arguments.take("leading"))
        font.lineGap = spacing(arguments);
    for (const Statement& block : body) {
        blame(block, [&] {
            if (block.words.size() != 2 || block.words[0].text != "glyphs")
                throw std::runtime_error("expected 'glyphs' and their characters");
            const auto names = characters(block.words[1].text);
            // The characters fix how many grids must stand side by side, and each takes the grid
            // at its own position.
            const auto grids = readGrids(block.body, names.size());
            for (std::size_t i = 0; i < names.size(); ++i)
                define(font.glyphs, names[i], grids[i]);
        });
    }
    // The font is stored only once all its blocks were read, so a failure leaves no half-filled
    // font behind.
    define(fonts, name, std::move(font));
}

const std::variant<Grid, Part>& Library::drawing(const std::string& name) const {
    return lookUp(drawings, name, "grid or part");
}

const Font& Library::font(const std::string& name) const {
    return lookUp(fonts, name, "font");
}

} // namespace bake
