/*
 * Blends colours, and carries images between PNG files and memory. Both directions go through an
 * SDL surface in RGBA byte order, which is the layout of Colour, so pixels are copied or lent as
 * they are. Failing to read gives an empty result, while failing to write throws.
 */
#include "bake/image.hpp"

#include "host/picture.hpp"

#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace bake {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype([](SDL_Surface* surface) { SDL_FreeSurface(surface); })>;

} // namespace

Colour Colour::over(Colour below) const {
    // This also keeps the division below from being by zero when both colours are transparent.
    if (a == 0)
        return below;
    // Weights are scaled by 255 to stay in integers: alpha 128 over an opaque colour gives 32640
    // and 32385, together 65025, and so a result alpha of 255.
    const int mine = a * 255;
    const int theirs = below.a * (255 - a);
    const auto mix = [&](int top, int bottom) {
        return static_cast<std::uint8_t>((top * mine + bottom * theirs) / (mine + theirs));
    };
    return {mix(r, below.r), mix(g, below.g), mix(b, below.b), static_cast<std::uint8_t>((mine + theirs) / 255)};
}

std::optional<Image> readPng(const std::filesystem::path& file) {
    // The files to compare with may be any files at all, so they are read as the game reads them.
    host::OwnedSurface argb;
    try {
        argb = host::readPng(file);
    } catch (const stage::AssetError&) {
        return std::nullopt;
    }
    const Surface rgba(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return std::nullopt;
    Image image({rgba->w, rgba->h});
    // Copied by rows, since a surface's pitch may be larger than its width in bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image.at(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    rgba->w * sizeof(Colour));
    return image;
}

void writePng(const std::filesystem::path& file, const Image& image) {
    const auto [width, height] = image.size;
    // The surface borrows the pixels instead of copying them, so the image must outlive it; saving
    // just reads them, despite the cast.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Colour*>(image.pixels.data()), width, height,
                                                             32, width * sizeof(Colour), SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

} // namespace bake
