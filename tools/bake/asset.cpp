/*
 * Writes baked assets into a folder and reports where that folder and the assets disagree. The
 * kind held by an asset's variant selects the overload of `write` or `matches` that handles it.
 * Both searches return sentences instead of throwing, so one run can name several faults.
 */
#include "bake/asset.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bake {
namespace fs = std::filesystem;
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string bytesOf(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Compares the image alone, so a change of `frame` by itself is no difference.
bool matches(const Picture& picture, const fs::path& file) {
    return readPng(file) == picture.image;
}

bool matches(const Document& document, const fs::path& file) {
    return bytesOf(file) == document.bytes;
}

bool matches(const Recording& recording, const fs::path& file) {
    // The stamp may lie anywhere in the file.
    return bytesOf(file).find(recording.stamp) != std::string::npos;
}

// Another PNG library may pack the same pixels differently, which would show as a change in the repository.
void write(const Picture& picture, const fs::path& file) {
    if (!matches(picture, file))
        writePng(file, picture.image);
}

// Serves documents and recordings; for a picture the overload above wins, as it is no template.
void write(const auto& content, const fs::path& file) {
    // Flushed inside the condition, so that a full disk is noticed here and not lost when the
    // stream closes.
    if (!(std::ofstream(file, std::ios::binary) << content.bytes << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace

void writeAsset(const Asset& asset, const fs::path& assetsFolder) {
    const fs::path file = assetsFolder / asset.path;
    fs::create_directories(file.parent_path());
    std::visit([&](const auto& content) { write(content, file); }, asset.content);
}

std::vector<std::string> findOutdated(const std::vector<Asset>& assets, const fs::path& assetsFolder) {
    std::vector<std::string> faults;
    for (const Asset& asset : assets) {
        const fs::path file = assetsFolder / asset.path;
        // Asked first, so that a missing file is reported as missing and not as different.
        if (!fs::exists(file))
            faults.push_back(file.string() + ": is missing");
        else if (!std::visit([&](const auto& content) { return matches(content, file); }, asset.content))
            faults.push_back(file.string() + ": differs from its source");
    }
    return faults;
}

std::vector<std::string> findStale(const std::vector<Asset>& assets, const fs::path& assetsFolder) {
    std::vector<std::string> faults;
    // The iterator below would throw on a folder that does not exist.
    if (!fs::exists(assetsFolder))
        return faults;
    for (const auto& entry : fs::recursive_directory_iterator(assetsFolder)) {
        const fs::path path = entry.path().lexically_relative(assetsFolder);
        // Looks at the first folder only: "maps/a.json" needs a source, while "a.json" and
        // "data/maps/a.json" do not.
        const bool handWritten = path.extension() == ".json" && *path.begin() != "maps";
        if (entry.is_regular_file() && !handWritten && std::ranges::find(assets, path, &Asset::path) == assets.end())
            faults.push_back(entry.path().string() + ": has no source");
    }
    // Directories are listed in no fixed order, so sorting keeps the report the same from run to
    // run.
    std::ranges::sort(faults);
    return faults;
}

} // namespace bake
