/*
 * Changes drawings by name: applyEffect() looks the name up in a table and calls the effect with
 * the drawing and the argument reader. An effect leaves its input alone and returns a new canvas,
 * mostly by working out the box of the result and then asking, for each point in it, which source
 * point or colour belongs there. The order in which an effect reads its arguments is the order
 * they must be written in. Coordinates are relative to the origin of the drawing, not to its
 * corner or centre.
 */
#include "bake/picture/effects.hpp"

#include "bake/limits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace bake {
namespace {

constexpr int ditherLevels = 16;

// The matrix holds 0 to 15 once each, so a threshold below n picks n points of every 4 by 4 block.
// Wrapping keeps the pattern unbroken across the origin: x = -1 uses column 3.
int ditherThreshold(Point p) {
    constexpr std::array matrix{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return matrix.at(wrap(p.y, 4) * 4 + wrap(p.x, 4));
}

/// Gives each covered pixel the colour from `colourAt`, and keeps its opacity.
Canvas repainted(const Canvas& drawing, const auto& colourAt) {
    return Canvas::from(drawing.box(), [&](Point p) {
        Colour colour = drawing.covers(p) ? colourAt(p) : Colour{};
        // A transparent colour from `colourAt` makes a hole; for any other, its own opacity is
        // replaced by that of the drawing.
        colour.a = colour.a == 0 ? 0 : drawing.at(p).a;
        return colour;
    });
}

Canvas flipX(const Canvas& drawing, Arguments&) {
    const Box box = drawing.box();
    // Mirrors about column 0. As right() is exclusive, columns 2 to 4 have right() = 5 and land on
    // -4 to -2, which starts at 1 - 5.
    return Canvas::from({1 - box.right(), box.y, box.width, box.height}, [&](Point p) {
        return drawing.at({-p.x, p.y});
    });
}

Canvas flipY(const Canvas& drawing, Arguments&) {
    const Box box = drawing.box();
    return Canvas::from({box.x, 1 - box.bottom(), box.width, box.height}, [&](Point p) {
        return drawing.at({p.x, -p.y});
    });
}

Canvas turn(const Canvas& drawing, Arguments& arguments) {
    Canvas turned = drawing;
    // Wrapping turns -1 into three quarter turns. Each pass sends x, y to -y, x, which is
    // clockwise because y points down: 3, 1 goes to -1, 3.
    for (int left = wrap(arguments.number(), 4); left > 0; --left) {
        const Box box = turned.box();
        turned = Canvas::from({1 - box.bottom(), box.x, box.height, box.width}, [&](Point p) {
            return turned.at({p.y, -p.x});
        });
    }
    return turned;
}

Canvas enlarged(const Canvas& drawing, int factor, const auto& colourAt) {
    const Box box = drawing.box();
    const auto times = [&](int length) { return limits::checked(std::int64_t{length} * factor, "a point at"); };
    return Canvas::from({times(box.x), times(box.y), times(box.width), times(box.height)}, [&](Point p) {
        // Removing the remainder first makes the division exact, so it rounds down for negative
        // points too. With factor 3, x = -1 lies 2 within source column -1, where plain division
        // would give column 0.
        const Point within{wrap(p.x, factor), wrap(p.y, factor)};
        return colourAt(Point{(p.x - within.x) / factor, (p.y - within.y) / factor}, within);
    });
}

Canvas scale(const Canvas& drawing, Arguments& arguments) {
    return enlarged(drawing, arguments.positive(), [&](Point p, Point) { return drawing.at(p); });
}

/// Twice the size, with the steps of diagonal edges filled in.
Canvas smooth(const Canvas& drawing, Arguments&) {
    return enlarged(drawing, 2, [&](Point p, Point quarter) {
        // Maps the quarter, 0 or 1 on each axis, to the direction of its nearest neighbours, -1 or
        // 1. The quarter takes their colour if those two agree and the opposite two differ from
        // it.
        const Point side{2 * quarter.x - 1, 2 * quarter.y - 1};
        const Colour beside = drawing.at({p.x + side.x, p.y});
        const bool onDiagonal = beside == drawing.at({p.x, p.y + side.y}) &&
                                beside != drawing.at({p.x - side.x, p.y}) && beside != drawing.at({p.x, p.y - side.y});
        return onDiagonal ? beside : drawing.at(p);
    });
}

// Sampling a smoothly enlarged copy keeps thin lines whole.
Canvas rotate(const Canvas& drawing, Arguments& arguments) {
    const int degrees = arguments.number();
    if (degrees == 0)
        return drawing;
    const double sine = std::sin(degrees * std::numbers::pi / 180);
    const double cosine = std::cos(degrees * std::numbers::pi / 180);
    const Canvas fine = smooth(smooth(drawing, arguments), arguments);
    // The fine copy is four times as large, so adding 2 aims at the middle of a source pixel: 3
    // becomes 14, within 12 to 15. The extra 0.001 keeps a tiny error in the sine or cosine from
    // slipping to the pixel before.
    const auto finer = [](double at) { return static_cast<int>(std::floor(at * 4 + 2.001)); };
    Box box;
    drawing.box().forEach([&](Point p) {
        const Box turned{static_cast<int>(p.x * cosine - p.y * sine), static_cast<int>(p.x * sine + p.y * cosine), 1,
                         1};
        // The casts cut off fractions, so a margin of 1 keeps the edge pixels inside the box.
        box = box.united(turned.grown(1));
    });
    // Turning each target point back to its source leaves no gaps, which moving the source pixels
    // forward could.
    return Canvas::from(box, [&](Point p) {
        return fine.at({finer(p.x * cosine + p.y * sine), finer(p.y * cosine - p.x * sine)});
    });
}

Canvas recolour(const Canvas& drawing, Arguments& arguments) {
    const auto from = arguments.ramp();
    const auto to = arguments.ramp();
    if (from.size() != to.size())
        throw std::runtime_error("recolour needs as many new colours as old ones");
    return repainted(drawing, [&](Point p) {
        // The first match wins if a colour is listed twice. Colours not listed stay as they are.
        const auto found = std::ranges::find_if(from, [&](Colour old) { return old.sameHue(drawing.at(p)); });
        return found == from.end() ? drawing.at(p) : to[found - from.begin()];
    });
}

Canvas tint(const Canvas& drawing, Arguments& arguments) {
    const Colour colour = arguments.colour();
    return repainted(drawing, [&](Point) { return colour; });
}

template <bool dithered>
Canvas gradient(const Canvas& drawing, Arguments& arguments) {
    const int top = arguments.number();
    const int height = arguments.positive();
    const auto ramp = arguments.ramp();
    const auto last = static_cast<std::int64_t>(ramp.size()) - 1;
    return repainted(drawing, [&](Point p) {
        const std::int64_t down = p.y - top;
        // Dithering mixes neighbouring colours by the threshold. With 3 colours over a height of
        // 8, row 3 gives 3 * 2 * 16 / 8 = 12, so thresholds from 4 up reach colour 1 and the rest
        // stay at 0. Without it, the same row gives 3 * 3 / 8 = 1 throughout.
        const std::int64_t index = dithered ? (down * last * ditherLevels / height + ditherThreshold(p)) / ditherLevels
                                            : down * (last + 1) / height;
        // Rows above the top or below the height take the first or last colour.
        return ramp[std::clamp<std::int64_t>(index, 0, last)];
    });
}

template <bool withCorners>
Canvas outline(const Canvas& drawing, Arguments& arguments) {
    const Colour colour = arguments.colour();
    // The box grows by 1 because the outline lies outside the covered pixels; holes within the
    // drawing are lined as well.
    return Canvas::from(drawing.box().grown(1),
                        [&](Point p) { return drawing.borders(p, withCorners) ? colour : drawing.at(p); });
}

Canvas rim(const Canvas& drawing, Arguments& arguments) {
    const Point side = arguments.point();
    const Colour colour = arguments.colour();
    return repainted(drawing, [&](Point p) {
        // Colours the pixels with nothing at the given offset: 0, -1 marks those with no pixel
        // above.
        return drawing.covers({p.x + side.x, p.y + side.y}) ? drawing.at(p) : colour;
    });
}

Canvas edge(const Canvas& drawing, Arguments& arguments) {
    const Colour colour = arguments.colour();
    return repainted(drawing, [&](Point p) {
        const bool enclosed = drawing.covers({p.x - 1, p.y}) && drawing.covers({p.x + 1, p.y}) &&
                              drawing.covers({p.x, p.y - 1}) && drawing.covers({p.x, p.y + 1});
        return enclosed ? drawing.at(p) : colour;
    });
}

Canvas shadow(const Canvas& drawing, Arguments& arguments) {
    const Point offset = arguments.point();
    // The offset has to be read before tint() reads the colour. The original is drawn last so that
    // it lies on top.
    Canvas result = tint(drawing, arguments).movedBy(offset);
    result.draw(drawing);
    return result;
}

Canvas alpha(const Canvas& drawing, Arguments& arguments) {
    const int percent = std::clamp(arguments.number(), 0, 100);
    return Canvas::from(drawing.box(), [&](Point p) {
        Colour colour = drawing.at(p);
        colour.a = static_cast<std::uint8_t>(colour.a * percent / 100);
        return colour;
    });
}

Canvas dither(const Canvas& drawing, Arguments& arguments) {
    const int level = arguments.number();
    // Level 0 removes everything, 8 keeps half of each block and 16 or more keeps it all.
    return repainted(drawing, [&](Point p) { return ditherThreshold(p) < level ? drawing.at(p) : Colour{}; });
}

Canvas clip(const Canvas& drawing, Arguments& arguments) {
    // The result has exactly the box that was read, padded with transparent points where it
    // reaches past the drawing.
    return Canvas::from(arguments.box(), [&](Point p) { return drawing.at(p); });
}

Canvas move(const Canvas& drawing, Arguments& arguments) {
    return drawing.movedBy(arguments.point());
}

} // namespace

std::optional<Canvas> applyEffect(std::string_view name, const Canvas& drawing, Arguments& arguments) {
    static const std::map<std::string_view, Canvas (*)(const Canvas&, Arguments&)> effects{
        {"flipx", flipX},
        {"flipy", flipY},
        {"turn", turn},
        {"rotate", rotate},
        {"scale", scale},
        {"smooth", smooth},
        {"move", move},
        {"recolour", recolour},
        {"tint", tint},
        {"bands", gradient<false>},
        {"gradient", gradient<true>},
        {"outline", outline<false>},
        {"outline8", outline<true>},
        {"edge", edge},
        {"rim", rim},
        {"shadow", shadow},
        {"alpha", alpha},
        {"dither", dither},
        {"clip", clip},
    };
    const auto found = effects.find(name);
    // An unknown name leaves the arguments unread, so the caller can still interpret them
    // otherwise.
    return found == effects.end() ? std::nullopt : std::optional(found->second(drawing, arguments));
}

Canvas patterned(const Canvas& drawing, const Canvas& tile) {
    const Box box = tile.box();
    // An empty tile would give wrap() a period of 0 and divide by it.
    if (box.isEmpty())
        throw std::runtime_error("the pattern is empty");
    return repainted(drawing, [&](Point p) {
        // Repeats count from the tile's own corner. For a tile at x = 2, 4 wide, point 1 gives 2 +
        // wrap(-1, 4) = 5, its last column.
        return tile.at({box.x + wrap(p.x - box.x, box.width), box.y + wrap(p.y - box.y, box.height)});
    });
}

} // namespace bake
