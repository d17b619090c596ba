/*
 * Builds and removes the objects of a layer, either all together or as culling fields pass over
 * them. _buildAllObjectDatas() has to come first: it prepares the entries and builds at once what
 * cannot be culled. The rest is then built by _buildAllObjects(), or by draw() and erase(), which
 * find objects through a grid of the cells where their corners lie. All of them end in build() and
 * unbuild(), which keep track of the fields that hold an object, maintain the name index and call
 * the listeners.
 */
#include "Quorl/quorl_core/layer/objectlayer.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "stage/stage.hpp"

#include <fmt/core.h>

namespace quorl {
namespace {

/// The two corners of an object that an erase of this side looks at, of anything that has each corner's `lt` to `rb`.
template <class Four>
auto onSide(Four& corners, Side side) -> std::array<decltype(&corners.rt), 2> {
    switch (side) {
    case Side::right: return {&corners.rt, &corners.rb};
    case Side::left: return {&corners.lt, &corners.lb};
    case Side::up: return {&corners.rt, &corners.lt};
    case Side::down: break;
    }
    return {&corners.rb, &corners.lb};
}

/// What the build of an object may take, where it is in view and built whole: its data, its display object and what
/// draws it. A layer of small objects, each in view, takes about 740 bytes for each.
constexpr std::uintmax_t builtObjectBytes = 768;

} // namespace

ObjectLayer::ObjectLayer(stage::Stage& stage, std::shared_ptr<MapContext> shared, const LayerEntry& entry)
    : Layer(stage, std::move(shared), type, entry), entries(std::get<ObjectLayerEntry>(entry.content).objects) {
    // Checked before anything is built. The budget is shared by the map's layers: 1000 objects
    // take 768000 bytes from what earlier layers have left.
    if (!context->buildMemory.take(entries.size() * builtObjectBytes))
        throw Error(fmt::format("there is not enough memory left to build its {} objects", entries.size()));
}

ObjectRef ObjectLayer::object(std::string_view objectName) const {
    const auto found = indexByName.find(objectName);
    return found == indexByName.end() ? nullptr : object(found->second);
}

ObjectRef ObjectLayer::object(int objectIndex) const {
    const bool exists = objectIndex >= 1 && objectIndex <= static_cast<int>(datas.size());
    return exists ? datas[objectIndex - 1].constructedObject : nullptr;
}

// A data object counts as missing too, as it has no display object to return.
stage::DisplayObject& ObjectLayer::displayObject(std::string_view objectName) const {
    const ObjectRef found = object(objectName);
    if (!found || !found->display)
        throw Error(fmt::format(R"(Map '{}': layer "{}" has no object "{}")", context->data->path, _name, objectName));
    return *found->display;
}

// A "drawn" listener is first called for the matching objects that are already built, so it does
// not matter whether it is added before or after them. It is stored last because that moves it
// away.
void ObjectLayer::addObjectListener(ObjectKey kind, const std::string& value, DrawEvent event, Listener listener) {
    if (event == DrawEvent::drawn)
        for (const ObjectRef& built : (kind == ObjectKey::name ? nameIs(value) : typeIs(value)).list())
            listener({*built, event});
    (kind == ObjectKey::name ? nameListeners : typeListeners).add(value, event, std::move(listener));
}

// An update draws before it erases, so a jump draws all that it passes over and erases it again: what is not built
// yet is left so.
void ObjectLayer::draw(int x1, int x2, int y1, int y2, Source source, const std::vector<SideRange>& erasedNext) {
    forEachIn(grid(), CellRange::between(x1, x2, y1, y2), [&](Cell, const Cornered& cell) {
        // An object inside a single cell is in all four lists. The first visit builds it, and the
        // others change nothing, since a source is recorded only once.
        for (const auto* corner : {&cell.rt, &cell.lt, &cell.rb, &cell.lb})
            for (ObjectData* data : *corner)
                if (data->constructedObject || !isErasedBy(*data, erasedNext))
                    build(*data, source);
    });
}

// An object goes only when this source was the last to hold it; one that another field still holds
// stays.
void ObjectLayer::erase(int x1, int x2, int y1, int y2, Side side, Source source) {
    forEachIn(grid(), CellRange::between(x1, x2, y1, y2), [&](Cell, const Cornered& cell) {
        for (const auto* corner : onSide(cell, side))
            for (ObjectData* data : *corner)
                unbuild(*data, source);
    });
}

void ObjectLayer::_buildAllObjectDatas() {
    // The grid points into `datas`, so it is dropped and made anew from the full list.
    cornersByCell.reset();
    // Without this, growing the vector would move its elements and break the reference to the one
    // being built, whose listeners run inside the loop.
    datas.reserve(entries.size());
    while (datas.size() < entries.size()) {
        const std::size_t index = datas.size() + 1;
        within(inNumbered("object", index),
               [&] { datas.emplace_back(entries[index - 1], static_cast<int>(index), record, *context); });
        ObjectData& data = datas.back();
        if (data.canBeCulled())
            continue;
        if (!data.isDataObject)
            stage.print("Warning: Object rotation is not 0; object will not be added to culling grid or culled.");
        // Built without a source, so no culling field holds it.
        build(data, {});
    }
}

// Objects that are already built are left as they are. As no field is recorded, a field can later
// erase only those that it has drawn itself.
void ObjectLayer::_buildAllObjects() {
    for (ObjectData& data : datas)
        build(data, {});
}

// Listeners hear of each object while it is still on the display. The copied reference keeps it
// alive during the call.
void ObjectLayer::destroy() {
    for (const ObjectData& data : datas)
        if (const ObjectRef built = data.constructedObject)
            notify(*built, DrawEvent::erased);
    Layer::destroy();
}

// Lets go of the built objects and of the listeners, along with whatever those have captured.
void ObjectLayer::release() {
    Layer::release();
    for (ObjectData& data : datas)
        data.constructedObject = nullptr;
    nameListeners.clear();
    typeListeners.clear();
}

// In the order lt, rt, lb, rb, on which grid() relies when it unpacks them. An object from cell
// (2, 3) to (4, 5) has its rt in (4, 3) and its lb in (2, 5).
ObjectLayer::Corners<Cell> ObjectLayer::cornersOf(const ObjectData& data) const {
    const stage::Bounds bounds = data.bounds();
    const Cell first = context->pixelsToTiles(bounds.left, bounds.top);
    const Cell last = context->pixelsToTiles(bounds.right, bounds.bottom);
    return {first, {last.x, first.y}, {first.x, last.y}, last};
}

// Looks at the same two corners as erase() does for each side, so both agree on which objects go.
bool ObjectLayer::isErasedBy(const ObjectData& data, const std::vector<SideRange>& erases) const {
    if (erases.empty())
        return false;
    const Corners<Cell> corners = cornersOf(data);
    return std::any_of(erases.begin(), erases.end(), [&](const SideRange& erase) {
        const auto range = CellRange::between(erase.range.l, erase.range.r, erase.range.t, erase.range.b);
        const auto [first, second] = onSide(corners, erase.side);
        return range.contains(*first) || range.contains(*second);
    });
}

// Made on first use: a layer that is built whole never needs it.
const CellMap<ObjectLayer::Cornered>& ObjectLayer::grid() {
    if (cornersByCell)
        return *cornersByCell;
    CellMap<Cornered>& cells = cornersByCell.emplace();
    for (ObjectData& data : datas) {
        if (!data.canBeCulled())
            continue;
        const auto [lt, rt, lb, rb] = cornersOf(data);
        cells[lt].lt.push_back(&data);
        cells[rt].rt.push_back(&data);
        cells[lb].lb.push_back(&data);
        cells[rb].rb.push_back(&data);
    }
    return cells;
}

// For an object that exists, this only records one more field that holds it.
void ObjectLayer::build(ObjectData& data, Source source) {
    if (data.constructedObject)
        return data.constructedObject->_drawers.add(source);
    // A listener may remove the layer while a loop is still building its objects.
    if (isRemoved())
        return;
    const ObjectRef built =
        within(inNumbered("object", data.objectIndex), [&] { return makeObject(stage, data, *context); });
    if (built->display)
        insert(*built->display);
    built->_drawers.add(source);
    data.constructedObject = built;
    // A later object of the same name takes over the entry. Index and object are set before the
    // listeners run, so these can already look it up.
    indexByName[data.entry.name] = data.objectIndex;
    notify(*built, DrawEvent::drawn);
}

void ObjectLayer::unbuild(ObjectData& data, Source source) {
    const ObjectRef built = data.constructedObject;
    // With a source, this passes only for the last field that held the object; without one, on the
    // first call.
    if (!built || !built->_drawers.release(source))
        return;
    // Runs on leaving the function, even when a listener throws. The listeners thus still find the
    // object in place, and `built` keeps it alive until the removal is done.
    const Finally removal([&] {
        built->display->removeSelf();
        data.constructedObject = nullptr;
        indexByName.erase(data.entry.name);
    });
    notify(*built, DrawEvent::erased);
}

// Goes by the editor's name and type, not by a custom `name`; listeners for the name come first.
void ObjectLayer::notify(MapObject& built, DrawEvent event) const {
    nameListeners.notify(built._name, {built, event});
    typeListeners.notify(built._type, {built, event});
}

} // namespace quorl
