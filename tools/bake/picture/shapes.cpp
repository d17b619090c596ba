/*
 * Draws geometric shapes from the words of a statement, and stretches drawings to fill a box.
 * `drawShape` finds a function by name, which reads its own arguments in the order they are
 * written and returns a new canvas. Round shapes share `oval`, while lines, outlines and limbs
 * follow their paths with `trace`.
 */
#include "bake/picture/shapes.hpp"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

Canvas rect(Arguments& arguments) {
    const Box box = arguments.box();
    const Colour colour = arguments.colour();
    return Canvas::from(box, [&](Point) { return colour; });
}

/// Calls `colourAt` with the offset from the middle, as a share of the radius, of each pixel of the ellipse.
Canvas oval(Box box, const auto& colourAt) {
    return Canvas::from(box, [&](Point p) {
        // Slightly inside the box, which rounds off the corners of the smallest circles.
        constexpr double inset = 0.2;
        // Measures from the middle of the pixel. In a box of 3 by 3 the outer pixels lie at 2 /
        // 2.8 = 0.71, so a corner sums to 1.02 and stays clear; a divisor of 3 would give 0.89 and
        // fill it.
        const double x = (2 * (p.x - box.x) + 1 - box.width) / (box.width - inset);
        const double y = (2 * (p.y - box.y) + 1 - box.height) / (box.height - inset);
        return x * x + y * y <= 1 ? colourAt(x, y) : Colour{};
    });
}

Canvas ellipse(Arguments& arguments) {
    const Box box = arguments.box();
    const Colour colour = arguments.colour();
    return oval(box, [&](double, double) { return colour; });
}

Canvas ball(Arguments& arguments) {
    const Box box = arguments.box();
    const auto ramp = arguments.ramp();
    return oval(box, [&](double x, double y) {
        constexpr double lightX = -0.3;
        constexpr double lightY = -0.4;
        constexpr double reach = 1.5;
        const double distance = std::sqrt((x - lightX) * (x - lightX) + (y - lightY) * (y - lightY)) / reach;
        // The ramp runs from dark to light. With four colours the centre is at distance 0.5 / 1.5
        // = 0.33, which gives 0.77, cut to 0, the lightest. The rim opposite the light reaches
        // distance 1 and gives 4, which the minimum brings back to 3, the darkest.
        const auto darker = static_cast<std::size_t>(distance * std::sqrt(distance) * static_cast<double>(ramp.size()));
        return ramp[ramp.size() - 1 - std::min(darker, ramp.size() - 1)];
    });
}

std::vector<Point> readPoints(Arguments& arguments) {
    std::vector<Point> points{arguments.point()};
    while (arguments.atNumber())
        points.push_back(arguments.point());
    return points;
}

/// Calls `visit` with each pixel from one point to the other, and with the share of the way that it has come.
void trace(Point from, Point to, const auto& visit) {
    // At least one step, so that a path between equal points does not divide by zero. Both ends
    // are visited.
    const int steps = std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), 1});
    for (int step = 0; step <= steps; ++step) {
        const auto along = [&](int start, int end) {
            return start + static_cast<int>(std::lround(static_cast<double>(end - start) * step / steps));
        };
        visit(Point{along(from.x, to.x), along(from.y, to.y)}, static_cast<double>(step) / steps);
    }
}

Canvas polyline(const std::vector<Point>& points, Colour colour) {
    Canvas canvas;
    Point from = points.front();
    // The first pass goes from the first point to itself, so a single point still leaves a dot.
    for (const Point to : points) {
        trace(from, to, [&](Point p, double) { canvas.set(p, colour); });
        from = to;
    }
    return canvas;
}

Canvas line(Arguments& arguments) {
    const auto points = readPoints(arguments);
    return polyline(points, arguments.colour());
}

Canvas polygon(Arguments& arguments) {
    auto points = readPoints(arguments);
    points.push_back(points.front());
    const Colour colour = arguments.colour();
    Canvas canvas = polyline(points, colour);
    canvas.box().forEach([&](Point p) {
        bool inside = false;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const Point a = points[i - 1];
            const Point b = points[i];
            // Counts the edges that cross the row to the right of the pixel; an odd number means
            // inside. The first test is false for a level edge, which keeps the division from a
            // zero height, and counts a corner that two edges pass through just once.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + static_cast<double>((b.x - a.x) * (p.y - a.y)) / (b.y - a.y))
                inside = !inside;
        }
        if (inside)
            canvas.set(p, colour);
    });
    return canvas;
}

Canvas limb(Arguments& arguments) {
    struct Joint {
        Point at;
        int width;
    };
    std::vector<Joint> joints;
    do
        joints.push_back({arguments.point(), arguments.positive()});
    while (arguments.atNumber());
    const Colour colour = arguments.colour();

    Canvas canvas;
    Joint from = joints.front();
    for (const Joint& to : joints) {
        trace(from.at, to.at, [&](Point p, double share) {
            // Half way between widths 6 and 2 this gives 6 - 2 = 4.
            const int width = from.width + static_cast<int>(std::lround((to.width - from.width) * share));
            canvas.draw(oval({p.x - width / 2, p.y - width / 2, width, width}, [&](double, double) { return colour; }));
        });
        from = to;
    }
    return canvas;
}

} // namespace

std::optional<Canvas> drawShape(std::string_view name, Arguments& arguments) {
    static const std::map<std::string_view, Canvas (*)(Arguments&)> shapes{
        {"rect", rect}, {"ellipse", ellipse}, {"ball", ball}, {"line", line}, {"poly", polygon}, {"limb", limb},
    };
    const auto found = shapes.find(name);
    return found == shapes.end() ? std::nullopt : std::optional(found->second(arguments));
}

Canvas nineSlice(const Canvas& drawing, Box box, int corner) {
    const Box source = drawing.box();
    if (2 * corner >= std::min(source.width, source.height))
        throw std::runtime_error("the corners leave no middle to repeat");
    // With a source 8 wide, corners of 2 and a box 20 wide, 1 stays 1, 19 becomes 8 - 1 = 7, and 7
    // becomes 2 + 5 % 4 = 3. The check above keeps the divisor over zero.
    const auto slice = [&](int at, int length, int sourceLength) {
        if (at < corner)
            return at;
        return at >= length - corner ? sourceLength - (length - at)
                                     : corner + (at - corner) % (sourceLength - 2 * corner);
    };
    return Canvas::from(box, [&](Point p) {
        return drawing.at({source.x + slice(p.x - box.x, box.width, source.width),
                           source.y + slice(p.y - box.y, box.height, source.height)});
    });
}

} // namespace bake
