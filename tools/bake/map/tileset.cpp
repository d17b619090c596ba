/*
 * Collects the distinct tiles of a map and arranges them in one picture. Cutting a square compares
 * its pixels with those already seen and returns a cell value, storing new tiles at the end of the
 * list. The picture puts tiles in that same order, so it fits all the cell values once the last
 * square has been cut.
 */
#include "bake/map/tileset.hpp"

#include "bake/limits.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace bake::map {
namespace {

constexpr int side = Tileset::tileSide;
// With 34 pixels to a tile, 2048 / 34 = 60 fit in a row and 8192 / 34 = 240 rows in a picture, so
// 14400 tiles in all.
constexpr int step = side + 2 * Tileset::border;
constexpr int widest = 2048;
constexpr int columns = widest / step;
/// As many as fit in a picture that the game loads.
constexpr std::size_t mostTiles = columns * (limits::largestSide / step);

/// One picture for each frame, or a single one if nothing moves.
std::vector<Image> squares(const std::vector<Canvas>& frames, Point corner, bool mirror) {
    std::vector<Image> images;
    for (const Canvas& frame : frames) {
        Image& image = images.emplace_back(Size{side, side});
        Box{0, 0, side, side}.forEach([&](Point p) {
            image.at(mirror ? side - 1 - p.x : p.x, p.y) = frame.at({corner.x + p.x, corner.y + p.y});
        });
    }
    if (std::ranges::count(images, images.front()) == std::ssize(images))
        images.erase(images.begin() + 1, images.end());
    return images;
}

// The time counts just for moving tiles: the same frames at another speed are another animation,
// but still squares are shared whatever their scene's time.
std::string keyOf(const std::vector<Image>& images, int millis) {
    std::string key = images.size() > 1 ? std::to_string(millis) : "";
    for (const Image& image : images)
        key.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size() * sizeof(Colour));
    return key;
}

} // namespace

std::uint32_t Tileset::cut(const std::vector<Canvas>& frames, Point corner, int millis) {
    const auto images = squares(frames, corner, false);
    if (images == std::vector{Image({side, side})})
        return 0;
    // Numbers start at 1, as 0 means an empty cell.
    const auto id = static_cast<std::uint32_t>(tiles.size() + 1);
    // If the key is known, the stored value is kept and returned below, with the mirrored bit if
    // it was entered as a mirror image.
    const auto [entry, isNew] = known.emplace(keyOf(images, millis), id);
    if (isNew) {
        if (tiles.size() + images.size() > mostTiles)
            throw std::runtime_error(
                fmt::format("the map has more tiles than fit in a picture: at most {}", mostTiles));
        // Entered after the tile itself: a symmetrical tile has the same key both ways, and
        // emplace then keeps the plain value.
        known.emplace(keyOf(squares(frames, corner, true), millis), id | mirrored);
        tiles.insert(tiles.end(), images.begin(), images.end());
        if (images.size() > 1)
            animated.push_back({id, static_cast<int>(images.size()), millis});
    }
    return entry->second;
}

Picture Tileset::picture() const {
    const int count = static_cast<int>(tiles.size());
    // Without tiles this still gives one transparent square instead of an empty picture.
    const int across = std::clamp(count, 1, columns);
    const int rows = std::max(1, (count + across - 1) / across);
    Image sheet({across * step, rows * step});
    // Maps border pixels to the nearest edge pixel: 0 and 1 give 0, 32 and 33 give 31.
    const auto within = [](int at) { return std::clamp(at - border, 0, side - 1); };
    for (int i = 0; i < count; ++i) {
        Box{0, 0, step, step}.forEach([&](Point p) {
            sheet.at(i % across * step + p.x, i / across * step + p.y) = tiles[i].at(within(p.x), within(p.y));
        });
    }
    return {std::move(sheet), {step, step}};
}

} // namespace bake::map
