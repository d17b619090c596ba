#pragma once

#include "Quorl/quorl_core/layer/custom_fields.hpp"
#include "Quorl/quorl_core/layer/drawers.hpp"
#include "stage/sprite.hpp"

namespace quorl {

class AnimatedTile;

/// What the display object of a drawn cell carries besides its picture.
struct Tile : CustomFields {
    explicit Tile(stage::Image& display) : display(display) {}

    int _drawCount() const { return _drawers.count(); }
    /// Unique among the tiles that exist.
    std::string hash() const { return std::to_string(reinterpret_cast<std::uintptr_t>(this)); }

    // Null for a tile of another kind.
    stage::Sprite* asSprite() const { return dynamic_cast<stage::Sprite*>(&display); }
    AnimatedTile* asAnimated() const;

    stage::Image& display;
    /// The cell, which lies beyond the map where an edge wraps or clamps.
    int tileX = 0;
    int tileY = 0;
    int gid = 0;
    /// The tile's number within its tileset, and that tileset's position in the file.
    int tilesetGID = 0;
    int tileset = 0;
    /// The layer's position in the file, inactive layers counted.
    int layerIndex = 0;
    /// Marked "!isSprite!": a sprite that can show any tile of its tileset.
    bool isSprite = false;
    bool isAnimated = false;
    Drawers _drawers;
};

/// Keeps a tile in memory, but not on the display: `display.isRemoved()` tells that it has been erased.
using TileRef = std::shared_ptr<Tile>;

/// An image or a sprite that is a tile.
template <class Picture>
class TileAs : public Picture, public Tile {
public:
    template <class... Args>
    explicit TileAs(stage::Stage& stage, Args&&... args)
        : Picture(stage, std::forward<Args>(args)...), Tile(static_cast<stage::Image&>(*this)) {}
};

class AnimGroup;

/// A tile that plays its "anim:options" in step with all others of its kind.
class AnimatedTile : public TileAs<stage::Sprite> {
public:
    AnimatedTile(stage::Stage& stage, const stage::ImageSheet& sheet, const stage::Sequences& animation)
        : TileAs(stage, sheet, animation), passTime(animation->front().time) {}

    /// Out of step, the tile stands on frame 1, and its cell remembers whatever frame it is given afterwards.
    void setSyncAnimation(bool follow);

    /// The tile's "anim:" properties.
    Table _animData;
    bool _syncTileAnimation = true;

private:
    friend class AnimGroup;
    friend class AnimManager;

    stage::Millis passTime;
    AnimGroup* group = nullptr;
    std::int64_t _animTilesIndex = 0;
};

inline AnimatedTile* Tile::asAnimated() const {
    return isAnimated ? static_cast<AnimatedTile*>(&display) : nullptr;
}

} // namespace quorl
