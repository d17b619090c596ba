#pragma once

#include "bake/picture/canvas.hpp"
#include "bake/picture/palette.hpp"
#include "bake/source.hpp"

namespace bake {

using Variables = std::map<std::string, std::string>;

/// Reads the words of one statement from left to right, with its $variables filled in.
class Arguments {
public:
    Arguments(const Statement& statement, const Variables& variables, const Palette& palette);

    bool atEnd() const { return next == words.size(); }
    bool atNumber() const;
    /// Consumes the next word if it is this keyword.
    bool take(std::string_view keyword);
    void finish() const;

    std::string word();
    /// A word to keep in a variable: arithmetic is worked out first, unless it is quoted.
    std::string value();
    int number();
    int positive();
    /// A length that fits on a side of a picture.
    int side();
    Point point();
    /// Of a picture, or of a part of one.
    Size size();
    Box box();
    Colour colour();
    std::vector<Colour> ramp();

private:
    const Palette& palette;
    std::vector<Word> words;
    std::size_t next = 0;
};

} // namespace bake
