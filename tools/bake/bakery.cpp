/*
 * Turns a selection of files and folders into baked assets. The selection is first resolved to a
 * sorted set of sources, then each goes to the baker for its extension, and the results are joined
 * into one list. Two assets with the same path stop the whole run.
 */
#include "bake/bakery.hpp"

#include "bake/map/export.hpp"
#include "bake/picture/painter.hpp"
#include "bake/sound/score.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace bake {
namespace fs = std::filesystem;
namespace {

/// Turns one kind of source, known by its extension, into assets.
struct Baker {
    std::string_view extension;
    std::vector<Asset> (*bake)(const fs::path& source, const fs::path& artFolder);
};

// A new kind of source needs only a row here. The extension includes its dot, and case matters.
constexpr std::array bakers{
    Baker{".art", bakePictures},
    Baker{".map", map::bakeMap},
    Baker{".score", sound::bakeScore},
};

// Null means that the file is no source. Only the last extension counts, so "a.map.bak" is none.
const Baker* bakerFor(const fs::path& source) {
    const auto* found = std::ranges::find(bakers, source.extension().string(), &Baker::extension);
    return found == bakers.end() ? nullptr : found;
}

std::set<fs::path> listSources(const std::vector<fs::path>& selection) {
    // As a set it bakes a file once even if the selection names both it and its folder, and it
    // fixes the order of baking.
    std::set<fs::path> sources;
    for (const fs::path& path : selection) {
        if (fs::is_directory(path)) {
            // Other files in a folder are passed over, whereas one that is named directly is an
            // error below.
            for (const auto& entry : fs::recursive_directory_iterator(path))
                if (bakerFor(entry))
                    sources.insert(entry);
        } else if (bakerFor(path)) {
            sources.insert(path);
        } else {
            throw std::runtime_error(path.string() + ": is neither a source nor a folder");
        }
    }
    return sources;
}

} // namespace

std::vector<Asset> bakeSources(const std::vector<fs::path>& selection, const fs::path& artFolder) {
    std::vector<Asset> assets;
    std::map<fs::path, fs::path> sourceOf;
    for (const fs::path& source : listSources(selection)) {
        // Never null here, since listSources keeps only paths that have a baker.
        for (Asset& asset : bakerFor(source)->bake(source, artFolder)) {
            // An existing entry is left as it was, so `earlier` still names the first source for
            // the message. The path is copied here, before the asset is moved away.
            if (const auto [earlier, isNew] = sourceOf.emplace(asset.path, source); !isNew)
                throw std::runtime_error(source.string() + ": " + asset.path.string() + " is already made by " +
                                         earlier->second.string());
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

} // namespace bake
