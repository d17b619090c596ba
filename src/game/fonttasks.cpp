/*
 * Draws text as rows of glyph images, one group for each kind of counter. A printer picks the
 * sheet and the place, and `drawRow` empties the group and fills it again, so nothing of the
 * former text remains. `createBitMapFont` must run first: it makes the groups, and until then
 * `MP_sheets.value()` throws.
 */
#include "game/fonttasks.hpp"

#include "game/app.hpp"
#include "game/glyphs.hpp"

namespace game {
namespace {

constexpr stage::SheetCut largeFont(std::string_view file) {
    return {file, {32, 48}, 400, {640, 960}};
}

constexpr stage::SheetCut smallFont(std::string_view file) {
    return {file, {16, 24}, 400, {320, 480}};
}

// Half the size of a frame in the matching sheet: 32 x 48 is drawn as 16 x 24.
constexpr Size glyphSize(FontSize size) {
    return size == FontSize::large ? Size{16, 24} : Size{8, 12};
}

/// Redraws the row with its right edge at `end`, and returns its width.
double drawRow(Group& group, std::string_view text, Point end, int line, auto newGlyph) {
    group.removeChildren();
    group.moveTo(end);
    double width = 0;
    // The last character is left out, so "125m" draws 125. An empty text is allowed: `size() - 1`
    // wraps round to the largest value, and `substr` yields an empty row.
    for (const char character : text.substr(0, text.size() - 1))
        if (const auto frame = glyphIndex(character)) {
            const Handle<Image> glyph = newGlyph(*frame);
            glyph->moveTo({width, std::round(line * glyph->height() * 0.7)});
            width += glyph->width();
        }
    group.toFront();
    return width;
}

double printRightAligned(Group& group, const stage::ImageSheet& sheet, std::string_view text, Point end, int line,
                         FontSize size) {
    const Size glyph = glyphSize(size);
    return drawRow(group, text, end, line,
                   [&](int frame) { return newImage(group, sheet, frame, glyph.width, glyph.height); });
}

void printLeftAligned(Group& group, const stage::ImageSheet& sheet, std::string_view text, Point start, int line,
                      FontSize size) {
    const double width = printRightAligned(group, sheet, text, start, line, size);
    // The row was printed with its right edge at `start`, and is now moved right by its own width
    // and a small correction, 3 for large glyphs and -5 for small ones. Three large glyphs at x =
    // 20 are 48 wide, so they reach from 23 to 71.
    group.x += width + glyphSize(size).width - 13;
}

} // namespace

void FontTasks::createBitMapFont(Group& parent) {
    // The small cuts have half the frame and half the content size of the large ones, which leaves
    // the same grid of 20 by 20. That is how font_2.png serves both sizes.
    MP_sheets = Sheets{.font_1 = {stage, largeFont("BitmapFont/font_1.png")},
                       .font_2 = {stage, largeFont("BitmapFont/font_2.png")},
                       .smallfont = {stage, smallFont("BitmapFont/font_2.png")},
                       .smallfont2 = {stage, smallFont("BitmapFont/smallfont_2.png")},
                       .smallfont3 = {stage, smallFont("BitmapFont/smallfont_3.png")},
                       .nuggets = {stage, smallFont("BitmapFont/nuggetsfont.png")}};

    const auto newTextGroup = [&](const char* name) {
        auto group = parent.add<Group>();
        group->name = name;
        // With these two settings a group's x is the right edge of its row, whatever the row's
        // width; `drawRow` relies on it.
        group->anchorChildren = true;
        group->anchorX = 1;
        return group;
    };
    // The order must match the members of `Groups`, as they are filled by position.
    groups = {newTextGroup("textgroup"),  newTextGroup("textgroup1"), newTextGroup("textgroup2"),
              newTextGroup("textgroup3"), newTextGroup("textgroup4"), newTextGroup("textgroup5")};

    // The first call with adverts on, while the flag is still set, only clears it. Later calls put
    // up the house banner if no other banner is ready. With adverts off the flag stays as it was.
    if (globals.adson && !std::exchange(globals.theveryfirststart2, false) && !app.adverts.isReady(AdKind::banner))
        app.houseAdverts.showBannerInFront();
}

void FontTasks::TrevikPrint(std::string_view text, double x, double y, int line, FontSize size) {
    const auto& sheet = size == FontSize::large ? MP_sheets.value().font_2 : MP_sheets.value().smallfont;
    printRightAligned(*groups.textgroup, sheet, text, {x, y}, line, size);
}

void FontTasks::TrevikPrint1(std::string_view text, double x, double y, int line) {
    Group& group = *groups.textgroup1;
    const double width = drawRow(group, text, {x, y}, line, [&](int frame) {
        // Each of these glyphs is a picture file of its own, so this printer needs no sheet.
        auto glyph = newImage(group, "BitmapFont/" + std::to_string(frame) + "c.png", 32, 64);
        glyph->alpha = 0.2;
        glyph->blendMode = stage::BlendMode::add;
        return glyph;
    });
    // Moves the right edge by half the width to centre the row: at x = 120, a row 96 wide spans 72
    // to 168.
    group.x += width / 2;
}

void FontTasks::TrevikPrint2(std::string_view text, double x, double y, int line, FontSize size) {
    const auto& sheet = size == FontSize::large ? MP_sheets.value().font_1 : MP_sheets.value().smallfont2;
    printLeftAligned(*groups.textgroup2, sheet, text, {x, y}, line, size);
}

void FontTasks::TrevikPrint3(std::string_view text, double x, double y, int line, FontSize size) {
    const auto& sheet = size == FontSize::large ? MP_sheets.value().font_1 : MP_sheets.value().smallfont3;
    printLeftAligned(*groups.textgroup3, sheet, text, {x, y}, line, size);
}

void FontTasks::TrevikPrint5(std::string_view text, double x, double y, int line, FontSize size) {
    // One sheet serves both sizes here; `size` changes only how large the glyphs are drawn.
    printRightAligned(*groups.textgroup5, MP_sheets.value().nuggets, text, {x, y}, line, size);
}

} // namespace game
