/*
 * Builds one map object from its prepared data, as a display object or as a plain table of fields.
 * A display object is made and styled first, then placed, given its body and transformed, and gets
 * its custom fields last, so each step can override the ones before it. Both routes meet in
 * makeObject, which adds what they have in common. Each call makes a new object and leaves the
 * data as it was.
 */
#include "Quorl/quorl_core/layer/bodies.hpp"
#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/layer/object_data.hpp"
#include "stage/shapes.hpp"

namespace quorl {
namespace {

/// A display object that is a map object.
template <class Figure>
class ObjectAs : public Figure, public MapObject {
public:
    template <class... Args>
    explicit ObjectAs(stage::Stage& stage, Args&&... args) : Figure(stage, std::forward<Args>(args)...) {
        // Points into the same object, so it is valid for as long as the object lives.
        display = this;
    }
};

// Needs at least two points. A polygon is closed by repeating its first point: a, b, c is drawn as
// a, b, c, a.
ObjectRef makeLine(stage::Stage& stage, const ObjectEntry& entry) {
    const auto line = std::make_shared<ObjectAs<stage::Line>>(stage, entry.points[0], entry.points[1]);
    for (const stage::Point point : std::span(entry.points).subspan(2))
        line->append(point);
    if (entry.objType == ObjType::polygon)
        line->append(entry.points[0]);
    return line;
}

ObjectRef makeSprite(stage::Stage& stage, TileData tile, const Tileset& tileset) {
    const auto sprite = std::make_shared<ObjectAs<stage::Sprite>>(stage, tileset.sheet, tileset.allTiles);
    // This ID counts within the tileset, unlike the one in the map file, so it serves as the
    // frame.
    sprite->setFrame(tile.gid);
    return sprite;
}

ObjectRef makeFigure(stage::Stage& stage, const ObjectData& data, const MapContext& map) {
    const auto styled = [](ObjectRef object, const Style& style) {
        style(*object->display);
        return object;
    };
    const Settings& settings = map.settings;
    switch (data.entry.objType) {
    case ObjType::ellipse:
        return styled(std::make_shared<ObjectAs<stage::Circle>>(stage, data.radius), settings.styleEllipseObject);
    case ObjType::rect:
        return styled(std::make_shared<ObjectAs<stage::Rect>>(stage, data.size), settings.styleRectObject);
    case ObjType::image:
        return styled(makeSprite(stage, data.tileData, map.tilesets.setOf(data.tileData)), settings.styleImageObject);
    default: return styled(makeLine(stage, data.entry), settings.stylePointBasedObject);
    }
}

ObjectRef makeDisplayObject(stage::Stage& stage, const ObjectData& data, const MapContext& map) {
    ObjectRef object = makeFigure(stage, data, map);
    stage::DisplayObject& display = *object->display;
    const ObjectData::Transfer& transfer = data.transfer;
    // Placed before it gets its body, which would otherwise wake whatever lies at the layer's origin.
    display.moveTo(transfer.position);
    if (data.physicsExistent())
        addBody(display, data.physicsParameters);

    // What the object's kind does not set stays as its style has left it.
    if (transfer.xScale != 1)
        display.xScale = transfer.xScale;
    if (transfer.yScale != 1)
        display.yScale = transfer.yScale;
    if (transfer.rotation != 0)
        display.rotation = transfer.rotation;
    // A tile object keeps the visibility that its style gave it.
    if (data.entry.objType != ObjType::image)
        display.isVisible = transfer.isVisible;
    object->fields = transfer.fields;
    // Comes last, so a custom field wins over the values set above.
    applyFields(display, transfer.fields);
    return object;
}

// Describes the shape for a data object, which has no display object to hold it. An ellipse of 80
// by 40 becomes radius 40, xScale 1 and yScale 0.5.
Table shapeFields(const ObjectData& data) {
    switch (data.entry.objType) {
    case ObjType::ellipse:
        return {{"radius", data.radius}, {"xScale", data.transfer.xScale}, {"yScale", data.transfer.yScale}};
    case ObjType::rect: return {{"width", data.size.width}, {"height", data.size.height}};
    case ObjType::image:
        return {{"tileData", Table{{"tilesetIndex", data.tileData.tilesetIndex}, {"gid", data.tileData.gid}}}};
    default:
        Table points;
        int position = 0;
        // Numbered from 1, and relative to the object's `x` and `y`.
        for (const stage::Point point : data.entry.points)
            points.set(++position, Table{{"x", point.x}, {"y", point.y}});
        return {{"points", points}};
    }
}

ObjectRef makeDataObject(const ObjectData& data) {
    auto object = std::make_shared<MapObject>();
    Table& fields = object->fields = shapeFields(data);
    fields.set("x", data.transfer.position.x);
    fields.set("y", data.transfer.position.y);
    fields.set("rotation", data.transfer.rotation);
    fields.set("isVisible", data.transfer.isVisible);
    // Custom fields go in last, so one named `rotation` replaces the value from the file.
    for (const auto& [key, value] : data.transfer.fields.entries())
        fields.set(key, value);
    return object;
}

} // namespace

// Name and type have to be set on return, because the layer picks the listeners to call by them.
ObjectRef makeObject(stage::Stage& stage, const ObjectData& data, const MapContext& map) {
    ObjectRef object = data.isDataObject ? makeDataObject(data) : makeDisplayObject(stage, data, map);
    object->props = data.transfer.props;
    object->_objType = data.entry.objType;
    object->_name = data.entry.name;
    object->_type = data.entry.type;
    return object;
}

} // namespace quorl
