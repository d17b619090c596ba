/*
 * Derives map statistics, resolves image paths, merges tables and does some plane geometry. For
 * paths, getDirTree() yields a list of folders, getDirectory() climbs it, and getImagePath() joins
 * and checks the result. The functions share no state.
 */
#include "Quorl/quorl_core/misc/functions.hpp"

#include "Quorl/quorl_core/misc/error.hpp"

#include <filesystem>

namespace quorl {

// The pixel sizes are multiplied as doubles, since the product of two ints could overflow.
// `mapData` points at the argument, which must outlive its use.
MapStats getMapStats(const MapData& data) {
    return {.numTiledLayers = static_cast<int>(data.layers.size()),
            .tilesetCount = static_cast<int>(data.tilesets.size()),
            .orientation = data.orientation,
            .mapWidth = data.width,
            .mapHeight = data.height,
            .rawTileWidth = data.tilewidth,
            .rawTileHeight = data.tileheight,
            .tileWidth = data.tilewidth,
            .tileHeight = data.tileheight,
            .width = static_cast<double>(data.width) * data.tilewidth,
            .height = static_cast<double>(data.height) * data.tileheight,
            .mapData = &data};
}

DirTree getDirTree(std::string_view path) {
    DirTree folders;
    while (true) {
        const std::size_t slash = path.find('/');
        // The search starts at a name's second character, so "maps/.data/a.json" gives the folders
        // "maps" and ".data".
        const std::size_t dot = path.substr(0, slash).find('.', 1);
        if (dot != path.npos && dot + 1 < path.size())
            return folders;
        // The names ran out before one counted as a file, so "maps/level" gives no folders at all.
        if (slash == path.npos)
            return {};
        folders.emplace_back(path.substr(0, slash));
        path.remove_prefix(slash + 1);
    }
}

Directory getDirectory(const DirTree& dirTree, std::string_view path) {
    constexpr std::string_view up = "../";
    std::size_t kept = dirTree.size();
    // Only leading steps are taken: from maps/world, "../img/a.png" gives the folder "maps" and
    // the rest "img/a.png". A later "../" stays in the rest.
    for (; path.starts_with(up); path.remove_prefix(up.size()))
        kept -= kept > 0 ? 1 : 0;
    std::string folder;
    for (std::size_t i = 0; i < kept; ++i)
        folder += (i > 0 ? "/" : "") + dirTree[i];
    return {folder, std::string(path)};
}

std::string getImagePath(const DirTree& dirTree, std::string_view image) {
    const auto [folder, rest] = getDirectory(dirTree, image);
    std::string path = folder + "/" + rest;
    // An empty folder leaves the joined path with a leading slash, which would make it absolute.
    if (path.starts_with('/') || path.starts_with('\\'))
        path.erase(0, 1);
    // Normalising resolves inner steps for the check alone: "a/../../b.png" becomes "../b.png" and
    // is refused. The path is returned as it was joined.
    const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
    if (normal.has_root_path() || (!normal.empty() && *normal.begin() == "..") || path.find('\0') != path.npos)
        throw Error("the image \"" + std::string(image) + "\" lies outside the base folder");
    return path;
}

Table spliceTable(std::span<const std::string_view> keys, const Table& first, const Table& second) {
    Table spliced;
    for (const std::string_view key : keys)
        spliced.set(std::string(key), first[key].isNothing() ? second[key] : first[key]);
    return spliced;
}

bool isPolyClockwise(const Polygon& polygon) {
    double doubleArea = 0;
    // Adds up the signed triangles that fan out from point 0. For (0,0), (1,0), (1,1) the sum is
    // 1, which is clockwise with y down. Fewer than three points give 0 and so false.
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
        const stage::Point d1{polygon[k].x - polygon[0].x, polygon[k].y - polygon[0].y};
        const stage::Point d2{polygon[k + 1].x - polygon[0].x, polygon[k + 1].y - polygon[0].y};
        doubleArea += d1.x * d2.y - d2.x * d1.y;
    }
    return doubleArea > 0;
}

stage::Point rotatePoint(double x, double y, double degrees) {
    const double radians = degrees * stage::radiansPerDegree;
    return {x * std::cos(radians) - y * std::sin(radians), x * std::sin(radians) + y * std::cos(radians)};
}

} // namespace quorl
