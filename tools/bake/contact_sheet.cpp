/*
 * Lays the non-empty frames of a picture out on one sheet, each enlarged below its number. The
 * frames in the asked range are cut out first and the wholly transparent ones dropped, and how
 * many remain decides the grid. Each is then drawn pixel by pixel with the same square-filling
 * helper that draws the digits. The numbers are the picture's own, so dropped frames leave gaps in
 * the count.
 */
#include "bake/contact_sheet.hpp"

#include <algorithm>
#include <array>

namespace bake {
namespace {

constexpr int widestSheet = 1900;
constexpr int gap = 4;
constexpr int labelZoom = 2;
constexpr int labelHeight = 7 * labelZoom;
constexpr Colour paper{40, 36, 48, 255};
constexpr Colour ink{255, 255, 255, 255};

/// Three by five pixels, one octal digit to a row.
constexpr std::array digitShapes{075557, 026227, 071747, 071317, 055711, 074717, 074757, 071122, 075757, 075717};

// Clips at the right edge alone: a long number over a tiny frame can run past a one-column sheet,
// while the rows asked for here stay inside it.
void fill(Image& sheet, int left, int top, int side, Colour colour) {
    for (int y = top; y < top + side; ++y)
        for (int x = left; x < std::min(left + side, sheet.size.width); ++x)
            sheet.at(x, y) = colour;
}

// Bit 14 is the top left pixel and bit 0 the bottom right. The `+ 1` leaves a blank row above the
// five, and labelHeight has one more below.
void label(Image& sheet, int left, int top, int number) {
    for (const char digit : std::to_string(number)) {
        for (int bit = 0; bit < 15; ++bit)
            if (digitShapes.at(digit - '0') >> (14 - bit) & 1)
                fill(sheet, left + bit % 3 * labelZoom, top + (bit / 3 + 1) * labelZoom, labelZoom, ink);
        left += 4 * labelZoom;
    }
}

Image cutFrame(const Picture& picture, int number) {
    const auto [width, height] = picture.frame;
    Image frame(picture.frame);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.at(x, y) = picture.image.at(picture.leftOf(number) + x, picture.topOf(number) + y);
    return frame;
}

} // namespace

Image contactSheet(const Picture& picture, const ContactOptions& options) {
    const auto [width, height] = picture.frame;
    std::vector<std::pair<int, Image>> used;
    for (int number = options.firstFrame; number <= std::min(picture.frameCount(), options.lastFrame); ++number)
        if (Image frame = cutFrame(picture, number); frame != Image(picture.frame))
            used.emplace_back(number, std::move(frame));

    const Size cell{width * options.zoom + gap, height * options.zoom + labelHeight};
    // With no frames left, one blank cell keeps the sheet and the clamp's range valid.
    const int count = std::max(1, static_cast<int>(used.size()));
    // Frames 32 wide at zoom 4 make cells of 132, so 1900 / 132 = 14 columns. A cell wider than
    // the sheet would give 0, hence the minimum of 1.
    const int columns = std::clamp(widestSheet / cell.width, 1, count);
    Image sheet({columns * cell.width + gap, (count + columns - 1) / columns * cell.height + gap}, paper);
    int index = 0;
    for (const auto& [number, frame] : used) {
        const int left = index % columns * cell.width + gap;
        const int top = index++ / columns * cell.height;
        label(sheet, left, top, number);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                fill(sheet, left + x * options.zoom, top + labelHeight + y * options.zoom, options.zoom,
                     frame.at(x, y).over(options.backdrop));
    }
    return sheet;
}

} // namespace bake
