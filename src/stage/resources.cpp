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

std::optional<std::string> readFile(const std::filesystem::path& file, std::uintmax_t largest) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > largest)
        return std::nullopt;
    std::string text(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(text.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return text;
}

std::string whyUnread(const std::filesystem::path& file, std::uintmax_t largest) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size <= largest)
        return std::string(cannotBeRead);
    return fmt::format("is larger than any file of the game: {} bytes, where {} is the most", size, largest);
}

std::string readAsset(const std::filesystem::path& file, std::uintmax_t largest) {
    auto text = readFile(file, largest);
    if (!text)
        throw AssetError(file, whyUnread(file, largest));
    return std::move(*text);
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
