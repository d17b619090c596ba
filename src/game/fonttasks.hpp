#pragma once

#include "game/story_box.hpp"

namespace game {

enum class FontSize { large = 1, small = 2 };

/// The numbers on screen, drawn glyph by glyph. Each printer redraws its own text group with all of the text but its
/// last character, the middle of the row at y. The line factor moves every glyph alike, and so never shows.
class FontTasks : Piece {
public:
    struct Groups {
        Handle<Group> textgroup, textgroup1, textgroup2, textgroup3, textgroup4, textgroup5;

        /// All but the large distance.
        std::array<Handle<Group>, 5> counters() const {
            return {textgroup, textgroup2, textgroup3, textgroup4, textgroup5};
        }
    };

    using Piece::Piece;

    /// Makes the sheets, and new text groups in `parent`. It may put up the house banner.
    void createBitMapFont(Group& parent);

    /// Pennies, ending at x.
    void TrevikPrint(std::string_view text, double x, double y, int line = 3, FontSize size = FontSize::large);

    /// The large distance in the sky, centred on x.
    void TrevikPrint1(std::string_view text, double x, double y, int line = 3);

    /// The distance, and the best distance, starting near x.
    void TrevikPrint2(std::string_view text, double x, double y, int line = 3, FontSize size = FontSize::large);
    void TrevikPrint3(std::string_view text, double x, double y, int line = 3, FontSize size = FontSize::large);

    /// Nuggets, ending at x.
    void TrevikPrint5(std::string_view text, double x, double y, int line = 3, FontSize size = FontSize::large);

    Groups groups;
    StoryBox storyBox{app};

private:
    struct Sheets {
        stage::ImageSheet font_1, font_2, smallfont, smallfont2, smallfont3, nuggets;
    };
    std::optional<Sheets> MP_sheets;
};

} // namespace game
