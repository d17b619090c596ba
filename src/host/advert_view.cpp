/*
 * Draws the adverts as pixel art made of filled rectangles: a full-screen one for the interstitial
 * and the rewarded clip, and a narrow banner. Nothing is kept between frames, so the picture
 * follows from the dialog and the screen's size, and the clip moves because dialog.played grows.
 * The full-screen advert is painted from back to front: park, pigeon, notice strip, texts, button.
 * It gives back the one area that answers a press.
 */
#include "host/dialog_view.hpp"

namespace host {
namespace {

using stage::Bounds;
using stage::Color;
using stage::Point;

constexpr const char* notice = "LOCAL ADVERT";
constexpr const char* explanation = "No network, no tracking";

// clang-format off
constexpr std::string_view standing =
    "            ####    "
    "           #gggg#   "
    "          #gggw#g#  "
    "          #gggggg#oo"
    "          #gggggg#  "
    "          #tttt##   "
    "       ###ttvvtt#   "
    "##   ##gggvvvvvv#   "
    "#d###gllllggggggg#  "
    " #ddglllllllggggg#  "
    " #dddlddllllggggg#  "
    "  ##ddllddllgggg#   "
    "    ##ddddggggg#    "
    "      #########     "
    "        o  o        "
    "        oo oo       ";
// Both poses are one string of 16 rows by 20 columns without line breaks, so a row of another
// length would shift all that follow. In this pose the beak touches the ground in column 17 of the
// last row, which is the value of beakColumn.
constexpr std::string_view pecking =
    "                    "
    "                    "
    "                    "
    "##                  "
    "#d##                "
    "#ddd#######         "
    " #ddglllllg##       "
    " #ddllllllllg###    "
    "  #dlddlllllgvtt##  "
    "  #ddllddllggvttgg# "
    "   #dddddggggvtgggg#"
    "    #dgggggggv#ggw##"
    "     ##ggggg###gggg#"
    "       #####   #gg# "
    "        o  o    #o  "
    "        oo oo    o  ";
// clang-format on
constexpr int pigeonColumns = 20, pigeonRows = 16, beakColumn = 17;

// '#' has no case of its own and takes the outline colour, as would an unknown code.
Color pigeonColor(char code) {
    switch (code) {
    case 'g': return Color::bytes(140, 150, 176);
    case 'l': return Color::bytes(196, 204, 220);
    case 'd': return Color::bytes(88, 94, 124);
    case 't': return Color::bytes(60, 160, 140);
    case 'v': return Color::bytes(140, 96, 164);
    case 'o': return Color::bytes(236, 124, 72);
    case 'w': return ink::paper;
    default: return ink::outline;
    }
}

/// `beak` is the place on the ground at which it pecks; `cell` is the size of one of its pixels.
void sketchPigeon(Sketch& sketch, std::string_view pose, Point beak, double cell) {
    for (int row = 0; row < pigeonRows; ++row)
        for (int column = 0; column < pigeonColumns; ++column)
            if (const char code = pose[row * pigeonColumns + column]; code != ' ') {
                // Row 16 would begin at beak.y, so the feet stand right on it. With a cell of 4,
                // column 0 lies 68 to the left of beak.x and row 0 begins 64 above beak.y.
                const Point corner{beak.x + (column - beakColumn) * cell, beak.y + (row - pigeonRows) * cell};
                sketch.fill({corner.x, corner.y, corner.x + cell, corner.y + cell}, pigeonColor(code));
            }
}

void sketchPark(Sketch& sketch, double horizon) {
    const Bounds screen = sketch.screen();
    sketch.gradient({0, 0, screen.right, horizon}, ink::sky, ink::haze);
    for (const Point cloud : {Point{0.16, 95}, {0.82, 120}}) {
        // A cloud's x is a share of the screen's width, but its y is a distance above the horizon,
        // so clouds keep their height over the park on any screen.
        const Point centre{cloud.x * screen.right, horizon - cloud.y};
        sketch.fill(Bounds::centredOn(centre, {76, 12}), {});
        sketch.fill(Bounds::centredOn({centre.x - 4, centre.y - 8}, {48, 12}), {});
        sketch.fill(Bounds::centredOn({centre.x - 8, centre.y - 14}, {24, 12}), {});
    }
    sketch.fill({0, horizon - 12, screen.right, horizon + 16}, ink::grass);
    sketch.fill({0, horizon + 16, screen.right, screen.bottom}, ink::grassShade);
    constexpr int tuft = 8;
    for (int x = 0; x < screen.right; x += 2 * tuft)
        sketch.fill({1.0 * x, horizon + 16, 1.0 * x + tuft, horizon + 20}, ink::grass);
}

/// The clip is its own progress bar: the pigeon eats its way along a row of seeds.
void sketchLunch(Sketch& sketch, Point middle, double progress) {
    constexpr int seeds = 10;
    constexpr double spacing = 20, cell = 4;
    // At progress 0.37, eaten is 3.7 and bite 0.7: the bird has walked 4 steps, stands over seed 3
    // and pecks. The walk takes the first half of each bite, and the seed vanishes when eaten
    // reaches 4.
    const double first = middle.x - 70, eaten = progress * seeds, bite = eaten - std::floor(eaten);
    for (int seed = static_cast<int>(eaten); seed < seeds; ++seed) {
        const auto grain = Bounds::centredOn({first + (seed + 1) * spacing, middle.y - cell}, {2 * cell, 2 * cell});
        sketch.fill(grain, ink::outline);
        sketch.fill(inset(grain, cell / 3, cell / 3), ink::gold);
    }
    const double walked = std::floor(eaten) + std::min(1.0, bite * 2);
    sketchPigeon(sketch, bite > 0.6 ? pecking : standing, {first + walked * spacing, middle.y}, cell);
}

} // namespace

std::vector<Bounds> sketchAdvert(Sketch& sketch, const Dialog& dialog) {
    const Bounds screen = sketch.screen();
    const Point centre = centreOf(screen);
    const double horizon = centre.y + 70, textWidth = 288;
    const bool isVideo = dialog.kind == Dialog::Kind::video;
    sketchPark(sketch, horizon);
    if (isVideo)
        sketchLunch(sketch, {centre.x, horizon}, std::chrono::duration<double>(dialog.played) / Dialog::videoLength);
    else
        sketchPigeon(sketch, standing, {centre.x + 50, horizon}, 7);

    sketch.fill({0, 0, screen.right, 26}, ink::outline);
    sketch.write(sketch.set(notice, {.size = 12, .isBold = true}), {10, 13}, {0, 0.5}, ink::gold);
    sketch.write(sketch.set(explanation, {.size = 12}), {screen.right - 10, 13}, {1, 0.5}, ink::paper);

    const Text title = sketch.set(dialog.title, {28, true, true, textWidth});
    sketch.write(title, {centre.x + 2, centre.y - 133}, {0.5, 0.5}, ink::headingShade);
    sketch.write(title, {centre.x, centre.y - 135}, {0.5, 0.5}, ink::paper);

    const bool hasPaid = isVideo && !dialog.isPlaying();
    const Text message =
        sketch.set(hasPaid ? "Thank you! The reward is yours." : dialog.message, {14, true, true, textWidth});
    sketch.write(message, {centre.x, horizon + 52}, {0.5, 0.5}, ink::paper);

    // Rounded up, so that after 4.2 s the label still says 1 s to go, and a running clip never
    // shows 0.
    const auto secondsLeft = std::chrono::ceil<std::chrono::seconds>(Dialog::videoLength - dialog.played).count();
    const auto button = Bounds::centredOn({centre.x, horizon + 104}, {200, buttonHeight});
    // The dialog's own label is read for an interstitial or a finished clip, so buttons must not
    // be empty then.
    sketchButton(sketch, button,
                 dialog.isPlaying() ? "Skip (" + std::to_string(secondsLeft) + " s to go)" : dialog.buttons.front(),
                 !dialog.isPlaying(), dialog.pressed == 1);
    // An interstitial can be pressed anywhere, a video only on its button.
    return {isVideo ? button : screen};
}

void sketchBanner(Sketch& sketch, double height) {
    const Bounds strip{0, 0, sketch.screen().right, height};
    const Point centre = centreOf(strip);
    sketch.fill(strip, ink::outline);
    sketch.gradient({0, 0, strip.right, height - Sketch::outlineWidth}, ink::heading, ink::headingShade);

    // Five spare rows leave air around the pigeon's 16: a strip 42 high gives cells of 2. Above 44
    // the drawing stops growing.
    const double cell = std::min(height, 44.0) / (pigeonRows + 5);
    sketchPigeon(sketch, standing, {centre.x - 78, centre.y + pigeonRows / 2.0 * cell - 1}, cell);
    sketch.write(sketch.set(notice, {.size = 6.5 * cell + 1, .isBold = true}), {centre.x - 58, centre.y}, {0, 1},
                 ink::gold);
    sketch.write(sketch.set(explanation, {.size = 4.5 * cell + 4}), {centre.x - 58, centre.y - 1}, {0, 0}, ink::paper);
}

} // namespace host
