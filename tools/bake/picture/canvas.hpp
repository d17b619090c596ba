#pragma once

#include "bake/image.hpp"

namespace bake {

struct Point {
    int x = 0, y = 0;
};

struct Box {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    Box grown(int margin) const { return {x - margin, y - margin, width + 2 * margin, height + 2 * margin}; }
    Box united(Box other) const;

    void forEach(const auto& visit) const {
        for (int row = y; row < bottom(); ++row)
            for (int column = x; column < right(); ++column)
                visit(Point{column, row});
    }
};

/// A drawing without edges: it grows to hold whatever is painted, and is transparent everywhere else.
class Canvas {
public:
    /// A drawing of the colour that `colourAt` gives for each point of the box.
    static Canvas from(Box box, const auto& colourAt) {
        Canvas canvas;
        canvas.include(box);
        box.forEach([&](Point p) { canvas.set(p, colourAt(p)); });
        return canvas;
    }

    /// The smallest box around every point that was set, transparent ones included.
    Box box() const { return used; }
    Colour at(Point p) const { return used.contains(p) ? store.at(p.x - held.x, p.y - held.y) : Colour{}; }
    bool covers(Point p) const { return at(p).a != 0; }
    /// Whether a point lies just outside the drawing, where an outline would go.
    bool borders(Point p, bool withCorners = true) const;
    void set(Point p, Colour colour);
    void draw(const Canvas& other, Point offset = {});
    Canvas movedBy(Point offset) const;

private:
    void include(Box box);

    Box used;
    Box held;
    Image store{Size{}};
};

/// A remainder that is never negative, for patterns that run on across the origin.
inline int wrap(int value, int period) {
    return (value % period + period) % period;
}

} // namespace bake
