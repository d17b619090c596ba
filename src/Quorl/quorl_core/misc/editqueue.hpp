#pragma once

#include "Quorl/quorl_core/layer/objectlayer.hpp"
#include "Quorl/quorl_core/layer/tilelayer.hpp"

namespace quorl {

/// Collects the strips that one update draws and erases in one tile or object layer. Its lists keep their room, so
/// steady scrolling allocates nothing here.
class EditQueue {
public:
    EditQueue(Layer& target, Source source) : target(target), source(source) {}

    void draw(const CellRange& range) { draws.push_back(range); }
    /// The side matters to an object layer only.
    void erase(const CellRange& range, Side side) { erases.push_back({range, side}); }

    /// All draws run before all erases, so a cell that lies in both ends up erased. The queue is empty afterwards,
    /// even when a tile cannot be made.
    void execute();

private:
    void run(TileLayer& layer) const;
    void run(ObjectLayer& layer) const;

    Layer& target;
    const Source source;
    std::vector<CellRange> draws;
    std::vector<SideRange> erases;
};

} // namespace quorl
