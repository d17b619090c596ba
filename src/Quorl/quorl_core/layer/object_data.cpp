/*
 * Works out from an object's entry in the map file where it goes, which properties it has and what
 * its body is made of. The constructor places the object by its kind, lets custom fields correct
 * that place, and prepares the body last. The results are kept, so that repeated builds need not
 * read the properties again, and bounds() gives culling the area that the object covers.
 */
#include "Quorl/quorl_core/layer/object_data.hpp"

#include "Quorl/quorl_core/layer/bodies.hpp"
#include "Quorl/quorl_core/layer/map_context.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/functions.hpp"

namespace quorl {
namespace {

constexpr std::size_t maxShapePoints = 8;

// The first section that has the mark decides, even with false: an object marked false stays a
// display object in a layer marked true. The setting counts only when no section has it.
bool isData(const PropertyRecord& own, const PropertyRecord& layer, const Settings& settings) {
    for (const Table* section : {&own.object, &layer.layer, &layer.object})
        if (const Value& mark = (*section)["!isData!"]; !mark.isNothing())
            return mark.isTruthy();
    return settings.objectsDefaultToData;
}

/// The editor turns a box about its top-left corner.
void placeBox(ObjectData& data) {
    const ObjectEntry& entry = data.entry;
    // The way from the corner to the centre, turned with the box. Without rotation, a 40 by 20 box
    // at (100, 100) is centred on (120, 110).
    const stage::Point centre = rotatePoint(entry.width / 2, entry.height / 2, entry.rotation);
    data.size = {entry.width, entry.height};
    data.transfer.position = {entry.x + centre.x, entry.y + centre.y};
    data.transfer.rotation = entry.rotation;
}

// An ellipse is a circle of the longer diameter, squeezed along the other axis: 80 by 40 gives
// radius 40, xScale 1 and yScale 0.5.
void placeEllipse(ObjectData& data) {
    placeBox(data);
    const double diameter = std::max(data.size.width, data.size.height);
    data.radius = diameter / 2;
    // An ellipse without size keeps the scales at 1 instead of dividing zero by zero.
    if (diameter > 0) {
        data.transfer.xScale = data.size.width / diameter;
        data.transfer.yScale = data.size.height / diameter;
    }
}

/// The file gives the tile's bottom-left corner.
void placeTile(ObjectData& data, const MapContext& map) {
    const int gid = TileReference(data.entry.gid).gid;
    if (!map.tilesets.has(gid))
        throw Error("no tileset has a tile " + std::to_string(gid));
    data.tileData = map.tilesets.locate(gid);
    data.size = {1.0 * map.data->stats.tileWidth, 1.0 * map.data->stats.tileHeight};
    // The centre lies above the given corner, since y grows downwards: a 32 by 32 tile at (64, 96)
    // is centred on (80, 80).
    data.transfer.position = {data.entry.x + data.size.width / 2, data.entry.y - data.size.height / 2};
    data.transfer.isVisible = true;
}

// For a size of 80 by 40, "min" gives 20, "max" 40 and "average" 30. With another mode the body
// gets no radius.
std::optional<double> bodyRadius(stage::Size size, std::string_view mode) {
    if (mode == "min")
        return std::min(size.width, size.height) / 2;
    if (mode == "max")
        return std::max(size.width, size.height) / 2;
    if (mode == "average")
        return (size.width + size.height) / 4;
    return std::nullopt;
}

// Cuts the list before checking its direction, so the direction is that of the points kept. Point
// n fills keys 2n - 1 and 2n: the second point is at 3 and 4.
Table bodyShape(Polygon points) {
    points.resize(std::min(points.size(), maxShapePoints));
    Table shape;
    int position = 0;
    for (const stage::Point point : isPolyClockwise(points) ? points : reversePolygon(points)) {
        shape.set(++position, point.x);
        shape.set(++position, point.y);
    }
    return shape;
}

// Changes only the first element, which must exist. Rectangles and tiles get neither a shape nor a
// radius here.
void shapeBody(ObjectData& data, const Settings& settings) {
    Table& element = data.physicsParameters.front();
    if (!data.entry.points.empty())
        element.set("shape", bodyShape(data.entry.points));
    else if (const auto radius = bodyRadius(data.size, settings.ellipseRadiusMode);
             radius && data.entry.objType == ObjType::ellipse)
        element.set("radius", *radius);
}

} // namespace

ObjectData::ObjectData(const ObjectEntry& entry, int objectIndex, const PropertyRecord& layer, const MapContext& map)
    : entry(entry), objectIndex(objectIndex) {
    const PropertyRecord own = map.properties.getProperties(entry.properties);
    isDataObject = isData(own, layer, map.settings);

    // Set before the switch, because placeTile overrides it.
    transfer.isVisible = map.settings.virtualObjectsVisible;
    switch (entry.objType) {
    case ObjType::ellipse: placeEllipse(*this); break;
    case ObjType::rect: placeBox(*this); break;
    case ObjType::image: placeTile(*this, map); break;
    case ObjType::polygon:
    case ObjType::polyline: transfer.position = {entry.x, entry.y}; break;
    }

    map.properties.addProperties(layer, &PropertyRecord::object, transfer.fields);
    map.properties.addProperties(own, &PropertyRecord::object, transfer.fields);
    map.properties.addProperties(own, &PropertyRecord::props, transfer.props);
    // A custom `x` or `y` replaces the computed place here, so that bounds() and culling follow it
    // too.
    transfer.position = {numberOr(transfer.fields, "x", transfer.position.x),
                         numberOr(transfer.fields, "y", transfer.position.y)};

    if (hasBody(own, layer)) {
        physicsParameters = bodyParameters(own, layer);
        if (map.settings.autoGenerateObjectPhysicsShapes)
            shapeBody(*this, map.settings);
    }
}

// Ignores rotation, as rotated objects are not culled. Points are relative: (0, 0) and (30, -20)
// at position (100, 50) span x 100 to 130 and y 30 to 50.
stage::Bounds ObjectData::bounds() const {
    if (entry.points.empty())
        return stage::Bounds::centredOn(transfer.position, size);
    stage::Bounds extent;
    for (const stage::Point point : entry.points)
        extent.include(stage::Point{transfer.position.x + point.x, transfer.position.y + point.y});
    return extent;
}

} // namespace quorl
