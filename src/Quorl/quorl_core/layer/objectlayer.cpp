#include "Quorl/quorl_core/layer/objectlayer.hpp"

#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "stage/stage.hpp"

#include <fmt/core.h>

namespace quorl {

ObjectLayer::ObjectLayer(stage::Stage& stage, std::shared_ptr<MapContext> shared, const LayerEntry& entry)
    : Layer(stage, std::move(shared), type, entry), entries(std::get<ObjectLayerEntry>(entry.content).objects) {}

ObjectRef ObjectLayer::object(std::string_view objectName) const {
    const auto found = indexByName.find(objectName);
    return found == indexByName.end() ? nullptr : object(found->second);
}

ObjectRef ObjectLayer::object(int objectIndex) const {
    const bool exists = objectIndex >= 1 && objectIndex <= static_cast<int>(datas.size());
    return exists ? datas[objectIndex - 1].constructedObject : nullptr;
}

stage::DisplayObject& ObjectLayer::displayObject(std::string_view objectName) const {
    const ObjectRef found = object(objectName);
    if (!found || !found->display)
        throw Error(fmt::format(R"(Map '{}': layer "{}" has no object "{}")", context->data->path, _name, objectName));
    return *found->display;
}

void ObjectLayer::addObjectListener(ObjectKey kind, const std::string& value, DrawEvent event, Listener listener) {
    if (event == DrawEvent::drawn)
        for (const ObjectRef& built : (kind == ObjectKey::name ? nameIs(value) : typeIs(value)).list())
            listener({*built, event});
    (kind == ObjectKey::name ? nameListeners : typeListeners).add(value, event, std::move(listener));
}

void ObjectLayer::draw(int x1, int x2, int y1, int y2, Source source) {
    forEachIn(grid(), CellRange::between(x1, x2, y1, y2), [&](Cell, const Corners& cell) {
        for (const auto* corner : {&cell.rt, &cell.lt, &cell.rb, &cell.lb})
            for (ObjectData* data : *corner)
                build(*data, source);
    });
}

void ObjectLayer::erase(int x1, int x2, int y1, int y2, Side side, Source source) {
    forEachIn(grid(), CellRange::between(x1, x2, y1, y2), [&](Cell, const Corners& cell) {
        const auto corners = side == Side::right  ? std::array{&cell.rt, &cell.rb}
                             : side == Side::left ? std::array{&cell.lt, &cell.lb}
                             : side == Side::up   ? std::array{&cell.rt, &cell.lt}
                                                  : std::array{&cell.rb, &cell.lb};
        for (const auto* corner : corners)
            for (ObjectData* data : *corner)
                unbuild(*data, source);
    });
}

void ObjectLayer::_buildAllObjectDatas() {
    cornersByCell.reset();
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
        build(data, {});
    }
}

void ObjectLayer::_buildAllObjects() {
    for (ObjectData& data : datas)
        build(data, {});
}

void ObjectLayer::destroy() {
    for (const ObjectData& data : datas)
        if (const ObjectRef built = data.constructedObject)
            notify(*built, DrawEvent::erased);
    Layer::destroy();
}

void ObjectLayer::release() {
    Layer::release();
    for (ObjectData& data : datas)
        data.constructedObject = nullptr;
    nameListeners.clear();
    typeListeners.clear();
}

// Made on first use: a layer that is built whole never needs it.
const CellMap<ObjectLayer::Corners>& ObjectLayer::grid() {
    if (cornersByCell)
        return *cornersByCell;
    CellMap<Corners>& cells = cornersByCell.emplace();
    for (ObjectData& data : datas) {
        if (!data.canBeCulled())
            continue;
        const stage::Bounds bounds = data.bounds();
        const Cell first = context->pixelsToTiles(bounds.left, bounds.top);
        const Cell last = context->pixelsToTiles(bounds.right, bounds.bottom);
        cells[first].lt.push_back(&data);
        cells[{last.x, first.y}].rt.push_back(&data);
        cells[{first.x, last.y}].lb.push_back(&data);
        cells[last].rb.push_back(&data);
    }
    return cells;
}

void ObjectLayer::build(ObjectData& data, Source source) {
    if (data.constructedObject)
        return data.constructedObject->_drawers.add(source);
    if (isRemoved())
        return;
    const ObjectRef built =
        within(inNumbered("object", data.objectIndex), [&] { return makeObject(stage, data, *context); });
    if (built->display)
        insert(*built->display);
    built->_drawers.add(source);
    data.constructedObject = built;
    indexByName[data.entry.name] = data.objectIndex;
    notify(*built, DrawEvent::drawn);
}

void ObjectLayer::unbuild(ObjectData& data, Source source) {
    const ObjectRef built = data.constructedObject;
    if (!built || !built->_drawers.release(source))
        return;
    const Finally removal([&] {
        built->display->removeSelf();
        data.constructedObject = nullptr;
        indexByName.erase(data.entry.name);
    });
    notify(*built, DrawEvent::erased);
}

void ObjectLayer::notify(MapObject& built, DrawEvent event) const {
    nameListeners.notify(built._name, {built, event});
    typeListeners.notify(built._type, {built, event});
}

} // namespace quorl
