#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorl {

/// Stands for infinity in cell numbers. It lies far beyond any map, and sums of a few such numbers still fit an int.
constexpr int farCell = 1 << 28;

/// A cell of the map's grid, counted from 1. Cells sort by column, then by row.
struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
    bool operator<(const Cell& other) const { return x != other.x ? x < other.x : y < other.y; }
};

/// The columns `l` to `r` of the rows `t` to `b`, both ends included.
struct CellRange {
    int l = 0;
    int r = 0;
    int t = 0;
    int b = 0;

    /// From two columns and two rows, each pair in either order.
    static CellRange between(int x1, int x2, int y1, int y2) {
        return {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    }

    bool empty() const { return l > r || t > b; }
    bool contains(Cell cell) const { return l <= cell.x && cell.x <= r && t <= cell.y && cell.y <= b; }
    std::int64_t area() const { return empty() ? 0 : std::int64_t{r - l + 1} * (b - t + 1); }

    CellRange intersection(const CellRange& other) const {
        return {std::max(l, other.l), std::min(r, other.r), std::max(t, other.t), std::min(b, other.b)};
    }

    bool operator==(const CellRange&) const = default;
};

/// The column or row that holds a coordinate given in cells: 0.5 and 1 lie in cell 1. Safe for any number.
inline int cellAt(double cells) {
    return std::isnan(cells) ? farCell : static_cast<int>(std::clamp<double>(std::ceil(cells), -farCell, farCell));
}

/// A cell value or a tile object's number, taken apart.
struct TileReference {
    explicit constexpr TileReference(std::uint32_t value)
        : gid(static_cast<int>(value & 0x1FFF'FFFFU)), flippedX(value & 0x8000'0000U), flippedY(value & 0x4000'0000U) {}

    int gid;
    bool flippedX;
    bool flippedY;
};

} // namespace quorl
