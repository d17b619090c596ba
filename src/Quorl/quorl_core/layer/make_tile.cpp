/*
 * Builds the tile for one cell of a tile layer. The tile's own properties decide whether it
 * becomes a plain sprite, an animated one or a still image. It is then placed in its cell, gets a
 * body if its properties or the layer's ask for one, and takes on the custom fields.
 */
#include "Quorl/quorl_core/layer/make_tile.hpp"

#include "Quorl/quorl_core/layer/bodies.hpp"

namespace quorl {
namespace {

TileRef makePicture(stage::Stage& stage, const MapStats& stats, const Tileset& tileset, int frame,
                    const TileProperties& own) {
    // Tested before the animation, so a marked tile that also has one becomes a plain sprite.
    if (own.record.object["!isSprite!"].isTruthy()) {
        const auto sprite = std::make_shared<TileAs<stage::Sprite>>(stage, tileset.sheet, tileset.allTiles);
        sprite->setFrame(frame);
        sprite->isSprite = true;
        return sprite;
    }
    if (own.animation) {
        const auto sprite = std::make_shared<AnimatedTile>(stage, tileset.sheet, own.animation);
        sprite->_animData = own.record.anim;
        sprite->isAnimated = true;
        return sprite;
    }
    const stage::Size cellSize{1.0 * stats.tileWidth, 1.0 * stats.tileHeight};
    return std::make_shared<TileAs<stage::Image>>(stage, tileset.sheet, frame, cellSize);
}

} // namespace

TileRef makeTile(stage::Stage& stage, const MapContext& map, const PropertyRecord& layer, Cell cell,
                 TileReference reference) {
    const TileData place = map.tilesets.locate(reference.gid);
    const Tileset& tileset = map.tilesets.setOf(place);
    // Stands in for tiles without properties; static, because `own` is a reference.
    static const TileProperties none;
    const auto found = tileset.tileProperties.find(place.gid);
    const TileProperties& own = found == tileset.tileProperties.end() ? none : found->second;

    TileRef tile = makePicture(stage, map.data->stats, tileset, place.gid, own);
    tile->tileX = cell.x;
    tile->tileY = cell.y;
    tile->gid = reference.gid;
    tile->tilesetGID = place.gid;
    tile->tileset = place.tilesetIndex;

    stage::Image& display = tile->display;
    // Cell (3, 2) with tiles of 32 by 32 is centred on (80, 48). The move comes before the body,
    // which is thus not created at the origin, where it could wake others.
    display.moveTo(map.tilesToPixels(cell.x, cell.y));
    display.xScale = reference.flippedX ? -1 : 1;
    display.yScale = reference.flippedY ? -1 : 1;
    if (hasBody(own.record, layer))
        addBody(display, bodyParameters(own.record, layer));

    map.properties.addProperties(layer, &PropertyRecord::object, tile->fields);
    map.properties.addProperties(own.record, &PropertyRecord::object, tile->fields);
    map.properties.addProperties(own.record, &PropertyRecord::props, tile->props);
    // Comes last, so the fields win over the position and the flip set above.
    applyFields(display, tile->fields);
    return tile;
}

} // namespace quorl
