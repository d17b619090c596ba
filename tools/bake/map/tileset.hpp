#pragma once

#include "bake/asset.hpp"
#include "bake/picture/canvas.hpp"

#include <map>

namespace bake::map {

/// The tiles of one map. Whatever is drawn twice, or mirrored, is stored once.
class Tileset {
public:
    static constexpr int tileSide = 32;
    /// Each tile's edge is repeated this far around it, so that scaled drawing never picks up a neighbour.
    static constexpr int border = 1;
    static constexpr std::uint32_t mirrored = 1U << 31;

    /// Consecutive tiles that play in a loop. A map's cells name the first.
    struct Animation {
        std::uint32_t first;
        int count;
        int millis;
    };

    /// The cell value (0 for an empty cell) of the square at `corner`, animated if it differs between the frames.
    std::uint32_t cut(const std::vector<Canvas>& frames, Point corner, int millis);

    Picture picture() const;
    const std::vector<Animation>& animations() const { return animated; }

private:
    std::vector<Image> tiles;
    std::vector<Animation> animated;
    std::map<std::string, std::uint32_t> known;
};

} // namespace bake::map
