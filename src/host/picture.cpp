#include "host/picture.hpp"

#include "stage/png.hpp"
#include "stage/resources.hpp"

#include <SDL_image.h>
#include <fmt/core.h>

namespace host {
namespace {

constexpr Uint32 pixelFormat = SDL_PIXELFORMAT_ARGB8888;

/// The most that a PNG of so many pixels can take: every row stored uncompressed at 16 bits on each of four channels,
/// with what deflate and the chunks add to that, and room for chunks that hold no pixels as for any other file.
std::uintmax_t largestFile(stage::PixelCount size) {
    constexpr std::uintmax_t bytesPerPixel = 8, storedBlock = 65'535, addedToEachBlock = 5 + 12;
    const std::uintmax_t rows = size.height * (1 + bytesPerPixel * size.width);
    return rows + (rows / storedBlock + 1) * addedToEachBlock + stage::largestAsset;
}

} // namespace

OwnedSurface readPng(const std::filesystem::path& file) {
    // The decoder believes the header, and makes room for every pixel that it claims, however many. A picture is
    // refused for its pixels, and its file only where it is larger than any of so many pixels could be.
    const std::string header = stage::pngHeaderOf(file);
    const auto size = stage::claimedSize(header);
    if (size && std::max(size->width, size->height) > largestPictureSide)
        throw stage::AssetError(
            file, fmt::format("is larger than any picture of the game: {} x {} pixels, where {} on a side is the most",
                              size->width, size->height, largestPictureSide));
    const std::string bytes = stage::readAsset(file, size ? largestFile(*size) : stage::largestAsset);
    // What is decoded must be what was measured.
    if (!bytes.starts_with(header))
        throw stage::AssetError(file, "changed while it was read");
    const Owned<SDL_RWops, SDL_RWclose> stream(size ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                                                    : nullptr);
    SDL_ClearError();
    const OwnedSurface decoded(stream ? IMG_LoadPNG_RW(stream.get()) : nullptr);
    OwnedSurface pixels(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), pixelFormat, 0) : nullptr);
    // A whole picture whose pixels find no room is no broken one.
    if (!pixels && std::string_view(SDL_GetError()) == "Out of memory")
        throw stage::AssetError(file, fmt::format("cannot be decoded: there is not enough memory left for its {} x {} "
                                                  "pixels",
                                                  size->width, size->height));
    if (!pixels)
        throw stage::AssetError(file, "is not a whole PNG picture");
    return pixels;
}

Picture::Picture(SDL_Renderer& renderer, OwnedSurface pixels, int margin, std::filesystem::path file)
    : renderer(renderer), file(std::move(file)), margin(margin) {
    width = pixels->w;
    height = pixels->h;
    for (int y = 0; y < height; ++y) {
        const auto texels = pixelsOf(*pixels).subspan(y * width, width);
        for (int x = 0; x < width; ++x) {
            const Uint32 alpha = texels[x] >> 24;
            opaque = opaque && alpha == SDL_ALPHA_OPAQUE;
            hasSoftTexels = hasSoftTexels || (alpha != SDL_ALPHA_OPAQUE && alpha != SDL_ALPHA_TRANSPARENT);
            if (alpha == SDL_ALPHA_TRANSPARENT)
                texels[x] = 0; // Multiplying would let its unseen colour brighten the picture.
            else
                kept = {std::max(kept.x, x + 1), y + 1};
        }
    }
    straight = upload(*pixels);
}

OwnedTexture Picture::upload(SDL_Surface& pixels) const {
    const SDL_Point size = storedSize();
    OwnedTexture made(SDL_CreateTexture(&renderer, pixelFormat, SDL_TEXTUREACCESS_STATIC, size.x, size.y));
    const SDL_Rect part{0, 0, std::min(kept.x, pixels.w), std::min(kept.y, pixels.h)};
    if (!made || SDL_UpdateTexture(made.get(), &part, pixels.pixels, pixels.pitch) != 0)
        throw stage::AssetError(file.empty() ? "a picture" : file, SDL_GetError());
    return made;
}

SDL_Texture& Picture::texture(stage::BlendMode mode, stage::Filter filter) const {
    const bool needsPremultiplied = mode == stage::BlendMode::multiply && hasSoftTexels;
    if (needsPremultiplied && !premultiplied) {
        const OwnedSurface pixels = readPng(file);
        SDL_PremultiplyAlpha(pixels->w, pixels->h, pixelFormat, pixels->pixels, pixels->pitch, pixelFormat,
                             pixels->pixels, pixels->pitch);
        premultiplied = upload(*pixels);
    }
    SDL_Texture* chosen = needsPremultiplied ? premultiplied.get() : straight.get();

    const SDL_ScaleMode wanted = filter == stage::Filter::nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode current{};
    SDL_GetTextureScaleMode(chosen, &current);
    if (current != wanted) {
        // The filter belongs to the texture, so it would also apply to the quads that SDL has yet to draw.
        SDL_RenderFlush(&renderer);
        SDL_SetTextureScaleMode(chosen, wanted);
    }
    return *chosen;
}

stage::PixelRect Picture::keptPart(const stage::PixelRect& source) const {
    return {source.x, source.y, std::min(source.width, kept.x - source.x), std::min(source.height, kept.y - source.y)};
}

} // namespace host
