// The counters' printers: which glyphs they draw, and where the row stands.
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using game::FontSize;

struct Fonts : testing::Test {
    // The rows are created on the stage before anything is printed into them.
    Fonts() { fonts.createBitMapFont(app.stage.root()); }

    // Reads the sheet frames in child order, which is the order of the text. The cast is to a
    // reference, so a child that is not an image throws.
    static std::vector<int> frames(const stage::Group& row) {
        std::vector<int> found;
        for (const auto& glyph : row.children())
            found.push_back(dynamic_cast<const stage::Image&>(*glyph).sheetFrame());
        return found;
    }

    Phone phone;
    game::App& app = *phone.app;
    game::FontTasks& fonts = app.fonttasks;
};

TEST_F(Fonts, EveryCharacterButTheLastIsDrawnAndOneWithoutAGlyphIsSkipped) {
    // Digits 1 to 9 have the frames of their own value, and 0 has frame 10. In "150 " the closing
    // space is the one left out; inside a text a space is drawn, as frame 11. The two bytes of the
    // a with dots give one glyph, 75.
    const struct {
        std::string text;
        std::vector<int> frames;
    } texts[] = {
        {"150 ", {1, 5, 10}},
        {"150", {1, 5}},
        {"1", {}},
        {"", {}},
        {"-1+2 ", {1, 2}},
        {"B\xc3\xa4r, 0. ", {22, 75, 64, 73, 11, 10, 74}},
        {"\xe2\x82\xac"
         "9 ",
         {9}}, // a sign of three bytes, none of them with a glyph
    };
    for (const auto& [text, expected] : texts) {
        SCOPED_TRACE(text);
        // The same row is printed again for each text, so stale glyphs from the text before would
        // show up in the comparison.
        fonts.TrevikPrint(text, 200, 8, 3, FontSize::small);
        const stage::Group& row = *fonts.groups.textgroup;
        EXPECT_EQ(frames(row), expected);
        EXPECT_EQ(row.contentBounds().width(), 8.0 * expected.size()) << "the glyphs abut";
    }
}

TEST_F(Fonts, EachPrinterPutsItsRowWhereItsCounterStands) {
    // Positions are taken from the content width, so the right-hand counters end 15 units from the
    // edge on any screen. The trailing spaces are the last characters that the printers drop.
    const double W = app.globals.W;
    fonts.TrevikPrint("7 ", W - 15, 8, 3, FontSize::small);
    fonts.TrevikPrint5("12345 ", W - 15, 20, 3, FontSize::small);
    fonts.TrevikPrint2("42 ", 8, 8, 3, FontSize::small);
    fonts.TrevikPrint3("123456 ", 8, 20, 3, FontSize::large);
    fonts.TrevikPrint1("1234 ", 120, 300);

    const game::FontTasks::Groups& groups = fonts.groups;
    EXPECT_EQ(groups.textgroup->contentBounds().right, W - 15);
    EXPECT_EQ(groups.textgroup5->contentBounds().right, W - 15);
    EXPECT_EQ(groups.textgroup2->contentBounds().left, 3) << "8 + 8 - 13, however long the number";
    EXPECT_EQ(groups.textgroup3->contentBounds().left, 11) << "8 + 16 - 13";
    // Four glyphs of 32 units make 128, centred on 120: from 56 to 184.
    EXPECT_EQ(groups.textgroup1->contentBounds().left, 120 - 64);
    EXPECT_EQ(groups.textgroup1->contentBounds().right, 120 + 64);
    for (const auto& row : {groups.textgroup, groups.textgroup5, groups.textgroup2})
        EXPECT_EQ(row->contentBounds().height(), 12);
    // A small row is 12 high, so its top lies 6 above the given y: 8 - 6 = 2, and 20 - 6 = 14 for
    // the other.
    EXPECT_EQ(groups.textgroup->contentBounds().top, 2) << "the middle of the row at y";
    EXPECT_EQ(groups.textgroup5->contentBounds().top, 14);
}

} // namespace
} // namespace game_test
