#include "stage/resources.hpp"

#include "stage/emitter.hpp"
#include "stage/stage.hpp"

#include <fstream>

namespace stage {
namespace {

auto cached(auto& cache, std::string_view file, auto load) {
    const auto found = cache.find(file);
    return found != cache.end() ? found->second : cache.emplace(file, load()).first->second;
}

} // namespace

std::optional<std::string> readFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    std::string text(size, '\0');
    if (!std::ifstream(file, std::ios::binary).read(text.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return text;
}

std::filesystem::path Resources::path(std::string_view file) const {
    return stage.device.info.assets / file;
}

std::string Resources::readText(std::string_view file) const {
    auto text = readFile(path(file));
    if (!text)
        throw AssetError(path(file), "cannot be read");
    return std::move(*text);
}

std::shared_ptr<const Texture> Resources::texture(std::string_view file) {
    return cached(textures, file, [&] { return stage.device.graphics.loadTexture(path(file)); });
}

std::shared_ptr<const ParticleStyle> Resources::particleStyle(std::string_view file) {
    return cached(particleStyles, file,
                  [&] { return std::make_shared<const ParticleStyle>(ParticleStyle::read(stage, file)); });
}

} // namespace stage
