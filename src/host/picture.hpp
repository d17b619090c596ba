#pragma once

#include "host/sdl.hpp"
#include "stage/png.hpp"
#include "stage/quad.hpp"

#include <filesystem>

namespace host {

using stage::largestPictureSide;

/// A PNG file as 32-bit ARGB pixels. Throws an `AssetError` for a missing or broken one, and, before decoding
/// anything, for one whose header claims more than `largestPictureSide` on a side.
OwnedSurface readPng(const std::filesystem::path& file);

/// A texture of the stage on an SDL renderer, which must outlive it.
///
/// Sheets are mostly empty below and beside their last frames, so only the part that holds something is kept.
class Picture : public stage::Texture {
public:
    /// Transparent texels beside and below the kept part, for `drawInSoftware` to aim at.
    static constexpr int softwareMargin = 2;

    /// Takes 32-bit ARGB `pixels`. `file` is where they can be read again, if they came from one.
    Picture(SDL_Renderer& renderer, OwnedSurface pixels, int margin, std::filesystem::path file = {});

    /// The SDL texture that draws this picture in a blend mode, set to a filter.
    SDL_Texture& texture(stage::BlendMode mode, stage::Filter filter) const;

    /// The part of `source` that is kept. It begins at the same corner, and may have no size.
    stage::PixelRect keptPart(const stage::PixelRect& source) const;

    /// The size of the SDL texture.
    SDL_Point storedSize() const { return {kept.x + margin, kept.y + margin}; }
    bool isOpaque() const { return opaque; }

private:
    OwnedTexture upload(SDL_Surface& pixels) const;

    SDL_Renderer& renderer;
    std::filesystem::path file;
    int margin;
    SDL_Point kept{1, 1};
    bool opaque = true, hasSoftTexels = false;
    OwnedTexture straight;
    mutable OwnedTexture premultiplied; ///< Made when a picture with soft texels is first multiplied: few ever are.
};

} // namespace host
