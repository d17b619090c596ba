/*
 * Plays queued strips back on a layer, through the run() overload that its type tag selects.
 */
#include "Quorl/quorl_core/misc/editqueue.hpp"

#include "Quorl/quorl_core/misc/error.hpp"

namespace quorl {
namespace {

/// Goes by index and hands out copies, because a listener may move the camera and so change the list.
template <class T, class Visit>
void forEachCopy(const std::vector<T>& list, const Visit& visit) {
    // The size is read anew on each pass, so strips that are queued during a visit get their turn
    // as well.
    for (std::size_t i = 0; i < list.size(); ++i) // NOLINT(modernize-loop-convert)
        visit(T(list[i]));
}

} // namespace

void EditQueue::execute() {
    const Finally emptying([this] {
        draws.clear();
        erases.clear();
    });
    // An image layer matches neither case, and its strips are simply dropped.
    if (target._layerType == LayerType::tile)
        run(static_cast<TileLayer&>(target));
    else if (target._layerType == LayerType::object)
        run(static_cast<ObjectLayer&>(target));
}

void EditQueue::run(TileLayer& layer) const {
    forEachCopy(draws, [&](CellRange range) { layer._edit(range, Edit::draw, source); });
    forEachCopy(erases, [&](SideRange strip) { layer._edit(strip.range, Edit::erase, source); });
}

void EditQueue::run(ObjectLayer& layer) const {
    // Drawing objects also takes the pending erases, so that list must stay filled until both
    // passes are done.
    forEachCopy(draws, [&](CellRange range) { layer.draw(range.l, range.r, range.t, range.b, source, erases); });
    forEachCopy(erases, [&](SideRange strip) {
        layer.erase(strip.range.l, strip.range.r, strip.range.t, strip.range.b, strip.side, source);
    });
}

} // namespace quorl
