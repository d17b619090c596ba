#pragma once

#include "Quorl/quorl_core/misc/cell.hpp"

#include <map>

namespace quorl {

/// Something for each of a few cells of a grid of any size.
template <class T>
using CellMap = std::map<Cell, T>;

/// Visits the entries of a range by column, then by row. The cost follows the entries, not the range's size, and
/// `visit(cell, entry)` may add and remove entries.
template <class Map, class Visit>
void forEachIn(Map& cells, const CellRange& range, const Visit& visit) {
    Cell next{range.l, range.t};
    for (auto found = cells.lower_bound(next); found != cells.end() && found->first.x <= range.r;
         found = cells.lower_bound(next)) {
        const Cell cell = found->first;
        if (cell.y < range.t) {
            next = {cell.x, range.t};
        } else if (cell.y > range.b) {
            next = {cell.x + 1, range.t};
        } else {
            next = {cell.x, cell.y + 1};
            visit(cell, found->second);
        }
    }
}

} // namespace quorl
