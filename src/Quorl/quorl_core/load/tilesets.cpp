/*
 * Builds the tilesets of a map from its checked data. For each entry, `get` has cutSheet load the
 * image and divide it into frames, then addTileset gives those frames the next global tile IDs and
 * converts the tiles' properties, including animations. The IDs depend on how many tiles came
 * before, so the entries must be handled in file order. The growing gidTable serves both as the
 * lookup and as the count of tiles used so far.
 */
#include "Quorl/quorl_core/load/tilesets.hpp"

#include "Quorl/quorl_core/load/pictures.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/functions.hpp"
#include "stage/stage.hpp"

#include <fmt/core.h>

#include <numeric>

namespace quorl::tilesets {
namespace {

/// Of all tilesets together.
constexpr int maxTiles = 1 << 18;
// Also keeps the default animation time, which is multiplied by the number of frames, within an
// int.
constexpr int maxAnimationFrames = 1000;
constexpr int maxAnimationTime = 1'000'000'000;
constexpr int maxLoopCount = 1'000'000;

/// A tile that fits only in part counts too.
int tilesAlong(int imageSide, int tileSide, const TilesetEntry& entry) {
    // An image side of 100 with tiles of 32, margin 1 and spacing 2 leaves 96. Divided by 34 that
    // is 2.8, rounded up to 3, the last tile reaching past the edge. The room is a double so that
    // the fraction survives until the rounding.
    const double room = imageSide - 2 * entry.margin - entry.spacing;
    return std::max(0, static_cast<int>(std::ceil(room / (tileSide + entry.spacing))));
}

std::shared_ptr<const stage::Texture> loadImage(stage::Stage& stage, const std::string& path) {
    try {
        return stage.resources.texture(path);
    } catch (const stage::AssetError& error) {
        throw pictureError(stage, "Tileset image", path, error);
    }
}

stage::ImageSheet cutSheet(stage::Stage& stage, const TilesetEntry& entry, const DirTree& dirTree, int tilesLeft) {
    const int columns = tilesAlong(entry.imagewidth, entry.tilewidth, entry);
    const int rows = tilesAlong(entry.imageheight, entry.tileheight, entry);
    if (columns * rows == 0)
        throw Error("its image has no room for a tile");
    // Checked on the sizes that the map states, before the image is loaded or the frames are
    // allocated.
    if (columns * rows > tilesLeft)
        throw Error(fmt::format("the map's tilesets have more than {} tiles", maxTiles));

    // The file may be a multiple of the size that the map gives for it.
    const std::string path = getImagePath(dirTree, entry.image);
    const auto texture = loadImage(stage, path);
    // If the map says 256 by 256 and the file has 512 by 1024, the scale is the smaller of 2 and
    // 4. A file smaller than stated would give 0, so it is held at 1.
    const int scale = std::max(1, std::min(texture->width / entry.imagewidth, texture->height / entry.imageheight));

    // Frames run row by row from the top left, so a frame's number is also its tile's number. At
    // scale 2, with tiles of 32, margin 1 and spacing 2, the second column starts at (34 + 1) * 2
    // = 70.
    std::vector<stage::PixelRect> frames;
    frames.reserve(static_cast<std::size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            frames.push_back({(column * (entry.tilewidth + entry.spacing) + entry.margin) * scale,
                              (row * (entry.tileheight + entry.spacing) + entry.margin) * scale,
                              entry.tilewidth * scale, entry.tileheight * scale});
    // The tile size stays in the map's own units, whatever the scale of the image.
    return {stage, path, std::move(frames), stage::Size{1.0 * entry.tilewidth, 1.0 * entry.tileheight}};
}

std::vector<int> frameRange(int start, int count) {
    std::vector<int> frames(count);
    std::iota(frames.begin(), frames.end(), start);
    return frames;
}

int animationNumber(const Value& value, const char* what, int min, int max) {
    // A missing or non-numeric value becomes one less than the minimum, so the range check below
    // refuses it too.
    const double number = value.number().value_or(min - 1);
    // Written as a negation so that NaN, which fails every comparison, is refused. A fraction
    // within the range is cut off: 2.7 becomes 2.
    if (!(number >= min && number <= max))
        throw Error(fmt::format("its animation's {} must be a number from {} to {}", what, min, max));
    return static_cast<int>(number);
}

// Takes the frames either from a list or as a run from `start`. Both ways yield at least one
// frame, and each lies within the tileset.
std::vector<int> animationFrames(const Table& options, int tileCount) {
    const Table* listed = options["frames"].table();
    if (!listed) {
        const int start = animationNumber(options["start"], "start", 1, tileCount);
        // The run must end within the tileset: from start 8 of 10 tiles, at most 3 frames follow,
        // 8 to 10.
        const int most = std::min(tileCount - start + 1, maxAnimationFrames);
        return frameRange(start, animationNumber(options["count"], "frame count", 1, most));
    }
    std::vector<int> frames(animationNumber(listed->length(), "frame count", 1, maxAnimationFrames));
    int position = 0;
    for (int& frame : frames)
        frame = animationNumber((*listed)[++position], "frame", 1, tileCount);
    return frames;
}

stage::Sequences makeAnimation(const Table& anim, int tileCount) {
    const Table* options = anim["options"].table();
    if (!options)
        throw Error("an animated tile needs a table under \"anim:options\"");
    const auto optional = [&](const char* key, int min, int max, int fallback) {
        return (*options)[key].isNothing() ? fallback : animationNumber((*options)[key], key, min, max);
    };
    // Read first because the default time depends on how many frames there are, and the list is
    // moved away further down.
    std::vector<int> frames = animationFrames(*options, tileCount);
    // Without a time, a frame lasts as many milliseconds as the display shows frames in a second.
    const int time = optional("time", 1, maxAnimationTime, stage::stepsPerSecond * static_cast<int>(frames.size()));
    const Value& name = (*options)["name"];
    return stage::makeSequences({{name.isNothing() ? "" : name.toString(), std::move(frames), stage::Millis(time),
                                  optional("loopCount", 0, maxLoopCount, stage::forever)}});
}

TileProperties convert(const RawProperties& raw, const Properties& properties, int tileCount) {
    TileProperties tile{properties.getProperties(raw)};
    // A tile shown as a sprite by its properties gets no animation here, and its options are then
    // not checked.
    if (!tile.record.object["!isSprite!"].isTruthy() && tile.record.anim["enabled"].isTruthy())
        tile.animation = makeAnimation(tile.record.anim, tileCount);
    return tile;
}

void addTileset(Tilesets& all, const TilesetEntry& entry, const stage::ImageSheet& sheet,
                const Properties& properties) {
    const int count = sheet.numFrames();
    // Taken before this tileset's tiles are added. After a first tileset of 100 tiles it is 101,
    // so the tile with index 4 gets the ID 105.
    const int firstGID = static_cast<int>(all.gidTable.size()) + 1;
    Tileset& tileset = all.sets.emplace_back(Tileset{sheet, stage::makeSequences({{.frames = frameRange(1, count)}})});
    // Must follow the adding of the set, whose number is the new size of the list.
    for (int number = 1; number <= count; ++number)
        all.gidTable.push_back({static_cast<int>(all.sets.size()), number});

    for (const auto& tile : entry.tileproperties) {
        const int index = tile.first;
        // The map is sorted by index, so the first index past the image's tiles ends the loop.
        if (index >= count)
            break;
        const TileProperties& converted = tileset.tileProperties[index + 1] =
            within(inNumbered("tile", index), [&] { return convert(tile.second, properties, count); });
        all.tileIDTable.set(converted.record.object["!tileID!"], firstGID + index);
    }
}

} // namespace

Tilesets get(stage::Stage& stage, MapData& data, const Properties& properties) {
    Tilesets all;
    for (const TilesetEntry& entry : data.tilesets)
        within(inNumbered("tileset", all.sets.size() + 1), [&] {
            const int tilesLeft = maxTiles - static_cast<int>(all.gidTable.size());
            addTileset(all, entry, cutSheet(stage, entry, data.dirTree, tilesLeft), properties);
        });
    data.highestGID = static_cast<int>(all.gidTable.size());
    return all;
}

} // namespace quorl::tilesets
