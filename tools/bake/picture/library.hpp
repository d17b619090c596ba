#pragma once

#include "bake/picture/arguments.hpp"
#include "bake/picture/font.hpp"

#include <variant>

namespace bake {

/// Pixels typed as rows of letters. Without an anchor, its top left corner is its origin however it is flipped.
struct Grid {
    Canvas pixels;
    bool anchored = false;
};

/// Statements that are run anew, with values for the parameters, wherever the part is used.
struct Part {
    std::vector<std::string> parameters;
    std::vector<Statement> body;
};

/// The grids, parts and fonts that a source and its includes have named.
class Library {
public:
    explicit Library(const Palette& palette) : palette(palette) {}

    void defineGrids(Arguments& arguments, const std::vector<Statement>& rows);
    void definePart(Arguments& arguments, const std::vector<Statement>& body);
    void defineFont(Arguments& arguments, const std::vector<Statement>& body);

    const std::variant<Grid, Part>& drawing(const std::string& name) const;
    const Font& font(const std::string& name) const;

    /// Reads this many grids that stand side by side, with blanks between them.
    std::vector<Canvas> readGrids(const std::vector<Statement>& rows, std::size_t count) const;

private:
    const Palette& palette;
    std::map<std::string, std::variant<Grid, Part>> drawings;
    std::map<std::string, Font> fonts;
};

} // namespace bake
