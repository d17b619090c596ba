#include "stage/resources.hpp"

#include "stage/emitter.hpp"
#include "stage/stage.hpp"

#include <fmt/core.h>

#include <fstream>

namespace stage {
namespace {

auto cached(auto& cache, std::string_view file, auto load) {
    const auto found = cache.find(file);
    return found != cache.end() ? found->second : cache.emplace(file, load()).first->second;
}

} // namespace

WholeFile readWhole(const std::filesystem::path& file, std::uintmax_t largest) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!error && size > largest)
        return {.isTooLarge = true,
                .whyUnread =
                    fmt::format("is larger than any file of the game: {} bytes, where {} is the most", size, largest)};
    std::string text(error ? 0 : size, '\0');
    if (error || !std::ifstream(file, std::ios::binary).read(text.data(), static_cast<std::streamsize>(size)))
        return {.whyUnread = "cannot be read"};
    return {.text = std::move(text)};
}

std::string readAsset(const std::filesystem::path& file, std::uintmax_t largest) {
    WholeFile whole = readWhole(file, largest);
    if (!whole.text)
        throw AssetError(file, whole.whyUnread);
    return std::move(*whole.text);
}

std::filesystem::path Resources::path(std::string_view file) const {
    return stage.device.info.assets / file;
}

std::string Resources::readText(std::string_view file) const {
    return readAsset(path(file));
}

std::shared_ptr<const Texture> Resources::texture(std::string_view file) {
    return cached(textures, file, [&] { return stage.device.graphics.loadTexture(path(file)); });
}

std::shared_ptr<const ParticleStyle> Resources::particleStyle(std::string_view file) {
    return cached(particleStyles, file,
                  [&] { return std::make_shared<const ParticleStyle>(ParticleStyle::read(stage, file)); });
}

} // namespace stage
