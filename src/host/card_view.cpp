/*
 * Lays out and draws the card for alerts, sharing and the leaderboard, and the button that adverts
 * use too. The heights of the title and the buttons are settled first; what the screen has left is
 * the body's room, and the text size drops until the body fits in it. Body runs the same layout
 * for measuring and for drawing, so the two cannot disagree. Button areas start out relative to
 * the first one and are moved to their place on the screen before they are returned.
 */
#include "host/dialog_view.hpp"

#include <optional>

namespace host {
namespace {

using stage::Bounds;
using Style = Dialog::Row::Style;

constexpr double cardWidth = 296, screenMargin = 10, padding = 14, gap = 8, innerWidth = cardWidth - 2 * padding;
constexpr double titleSize = 18, labelSize = 14, largestText = 15, smallestText = 8;
constexpr double tallestPicture = 9; // in lines of text
constexpr stage::Color dimming{ink::outline.r, ink::outline.g, ink::outline.b, 0.6f};

/// Goes down the card's body at one text size, as far as the room that it has: once to measure it, and once more to
/// draw it. Rows below the room are never seen, so a long list costs no more than a screenful.
class Body {
public:
    Body(Sketch& sketch, double textSize, double room) : sketch(sketch), textSize(textSize), room(room) {}

    /// More than the room if the body does not fit.
    double measure(const Dialog& dialog) { return layOut(dialog); }
    // From here on origin stays set, so a later measure() would draw as well: measure first.
    void draw(const Dialog& dialog, stage::Point corner) {
        origin = corner;
        layOut(dialog);
    }

private:
    double layOut(const Dialog& dialog) {
        y = 0;
        if (dialog.picture)
            picture(*dialog.picture);
        if (dialog.kind == Dialog::Kind::leaderboard)
            y += write(dialog.message, {.size = textSize * 0.85, .wrapWidth = innerWidth}, 0, ink::faint);
        else
            y += write(dialog.message, {.size = textSize, .wrapWidth = innerWidth}, 0, ink::outline);
        // Stopping early leaves y above room, which is enough to tell that the body does not fit.
        // The height is then a lower bound, not the full one.
        for (auto line = dialog.rows.begin(); line != dialog.rows.end() && y <= room; ++line)
            row(*line);
        return y;
    }

    void picture(const stage::Texture& texture) {
        // The tighter of two limits decides. At text size 15 they are 268 across and 135 down, so
        // a picture of 536 by 200 is halved to 268 by 100, while a small one is enlarged.
        const double scale = std::min(innerWidth / texture.width, tallestPicture * textSize / texture.height);
        const stage::Size size{texture.width * scale, texture.height * scale};
        if (origin) {
            const auto area = Bounds::centredOn({origin->x + innerWidth / 2, origin->y + y + size.height / 2}, size);
            sketch.fill(area, ink::outline);
            sketch.picture(texture, inset(area, Sketch::outlineWidth, Sketch::outlineWidth));
        }
        y += size.height + gap;
    }

    void row(const Dialog::Row& line) {
        y += textSize * (line.style == Style::heading ? 0.7 : 0.25);
        switch (line.style) {
        case Style::heading:
            y += write(line.text, {.size = textSize, .isBold = true}, 0, ink::heading) + Sketch::outlineWidth;
            if (origin)
                sketch.fill({origin->x, origin->y + y - Sketch::outlineWidth, origin->x + innerWidth, origin->y + y},
                            ink::paperShade);
            break;
        case Style::link:
            y += write(line.text, {.size = textSize * 0.8, .wrapWidth = innerWidth}, 0, ink::heading);
            break;
        case Style::plain:
            // The value is right-aligned on the same line as the label, so its height is ignored
            // and y moves on only after the label.
            write(line.value, {.size = textSize, .isBold = true}, innerWidth, ink::outline, 1);
            y += write(line.text, {.size = textSize}, 0, ink::outline);
            break;
        case Style::earned:
        case Style::locked:
            const bool isEarned = line.style == Style::earned;
            write(isEarned ? "★" : "☆", {.size = textSize}, 0, isEarned ? ink::goldShade : ink::faint);
            y += write(line.text, {.size = textSize, .isBold = isEarned}, textSize * 1.4,
                       isEarned ? ink::outline : ink::faint);
        }
    }

    /// Gives the text's height.
    double write(const std::string& words, const TextStyle& style, double x, stage::Color color, double anchorX = 0) {
        const Text text = sketch.set(words, style);
        if (origin)
            sketch.write(text, {origin->x + x, origin->y + y}, {anchorX, 0}, color);
        return text.size.height;
    }

    Sketch& sketch;
    double textSize, room;
    std::optional<stage::Point> origin;
    double y = 0;
};

/// Side by side where every label fits, else one under the other. Measured from the top left of the first.
std::vector<Bounds> arrangeButtons(Sketch& sketch, const std::vector<std::string>& labels) {
    // The added gap makes up for the one that the last button does not need: two labels give
    // shares of 138 and buttons 130 wide. A label may then take 114, which leaves 8 free on either
    // side.
    const double share = (innerWidth + gap) / static_cast<double>(labels.size());
    const bool fitInRow = std::all_of(labels.begin(), labels.end(), [&](const std::string& label) {
        return sketch.set(label, {.size = labelSize, .isBold = true}).size.width <= share - 3 * gap;
    });
    std::vector<Bounds> places;
    for (Bounds next{0, 0, fitInRow ? share - gap : innerWidth, buttonHeight}; places.size() < labels.size();) {
        places.push_back(next);
        next = stage::Transform{.origin = {fitInRow ? share : 0, fitInRow ? 0 : buttonHeight + gap}}.apply(next);
    }
    return places;
}

} // namespace

void sketchButton(Sketch& sketch, Bounds bounds, const std::string& label, bool hasFocus, bool isPressed) {
    const stage::Color face = hasFocus ? ink::gold : ink::paper, shade = hasFocus ? ink::goldShade : ink::paperShade;
    // bounds is a copy, so a press moves the drawing and not the caller's area.
    if (isPressed)
        bounds.top += 3;
    sketch.box(bounds, face, isPressed ? face : shade);

    TextStyle style{.size = labelSize, .isBold = true};
    // Stops at the smallest size even if the label is still too wide.
    while (style.size > smallestText && sketch.set(label, style).size.width > bounds.width() - 2 * gap)
        --style.size;
    const stage::Point centre = centreOf(bounds);
    sketch.write(sketch.set(label, style), {centre.x, centre.y - (isPressed ? 0 : 1.5)}, {0.5, 0.5}, ink::outline);
}

std::vector<Bounds> sketchCard(Sketch& sketch, const Dialog& dialog) {
    const Text title = sketch.set(dialog.title, {titleSize, true, true, innerWidth});
    std::vector<Bounds> buttons = arrangeButtons(sketch, dialog.buttons);
    // back() needs at least one button. The two paddings go above and below the buttons.
    const double headHeight = title.size.height + 3 * gap, footHeight = buttons.back().bottom + 2 * padding;
    const double room = sketch.screen().height() - 2 * screenMargin - headHeight - padding - footHeight;

    double textSize = largestText;
    // Goes from 15 down to 8 in halves, so at most 14 sizes are measured here. A body that is
    // still too tall at 8 is cut off at the room's end.
    while (textSize > smallestText && Body(sketch, textSize, room).measure(dialog) > room)
        textSize -= 0.5;
    Body body(sketch, textSize, room);
    const double bodyHeight = std::min(body.measure(dialog), room);

    const stage::Point centre = centreOf(sketch.screen());
    const auto card = Bounds::centredOn(centre, {cardWidth, headHeight + padding + bodyHeight + footHeight});
    const stage::Point corner{card.left + padding, card.top + headHeight + padding};
    sketch.fill(sketch.screen(), dimming);
    sketch.box(card, ink::paper, ink::paperShade);
    sketch.box({card.left, card.top, card.right, card.top + headHeight}, ink::heading, ink::headingShade);
    sketch.write(title, {centre.x, card.top + headHeight / 2 - 1}, {0.5, 0.5}, ink::paper);

    for (int number = 1; Bounds & button : buttons) {
        button = stage::Transform{.origin = {corner.x, corner.y + bodyHeight + padding}}.apply(button);
        const bool hasFocus = dialog.focus == number;
        // The focus must still be on the pressed button, so a press that the focus has left is not
        // shown.
        sketchButton(sketch, button, dialog.buttons[number - 1], hasFocus, hasFocus && dialog.pressed == number);
        ++number;
    }
    // The clip comes after the frame, title and buttons, which it would cut off. It is still set
    // on return.
    sketch.setClip({card.left, card.top + headHeight, card.right, corner.y + bodyHeight + 1});
    body.draw(dialog, corner);
    return buttons;
}

} // namespace host
