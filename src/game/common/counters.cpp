/*
 * Prints the counters in two rows at the left and right edges, and moves them down when a banner
 * needs the room. The printers take the offset from their caller, while `makeRoomForBanner` shifts
 * what is already there and remembers by how much.
 */
#include "game/common/counters.hpp"

#include "game/app.hpp"

namespace game {
namespace {

constexpr double upperRow = 8, lowerRow = 20, leftMargin = 8, rightMargin = 15;
constexpr int line = 3;

} // namespace

void Counters::printPennies(Count pennies, double offset) const {
    app.fonttasks.TrevikPrint(counterText(pennies), W - rightMargin, upperRow + offset, line, FontSize::small);
}

void Counters::printCoins(double offset) const {
    printPennies(state.pennycount, offset);
    app.fonttasks.TrevikPrint5(counterText(state.nuggets), W - rightMargin, lowerRow + offset, line, FontSize::small);
}

void Counters::printDistance(double offset) const {
    app.fonttasks.TrevikPrint2(counterText(state.distanceval), leftMargin, upperRow + offset, line, FontSize::small);
}

void Counters::printHighscore(double offset) const {
    app.fonttasks.TrevikPrint3(counterText(state.highscore), leftMargin, lowerRow + offset, line, FontSize::small);
}

bool Counters::makeRoomForBanner(std::initializer_list<Handle<Image>> icons) {
    if (iconOffset == globals.bheight)
        return false;
    const FontTasks::Groups& text = app.fonttasks.groups;
    // Text rows are set outright, to 38 and 50 for a `bheight` of 30.
    text.textgroup->y = text.textgroup2->y = upperRow + globals.bheight;
    text.textgroup5->y = text.textgroup3->y = lowerRow + globals.bheight;
    for (const auto& icon : icons)
        icon->y += globals.bheight - iconOffset;
    iconOffset = globals.bheight;
    return true;
}

} // namespace game
