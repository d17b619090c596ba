#pragma once

#include "host/picture.hpp"
#include "stage/device.hpp"

namespace host {

/// Draws lists of quads on an SDL renderer's current target, and makes the textures that they show.
class Renderer : public stage::Graphics {
public:
    /// `screen` is the size of the device's screen, in pixels.
    Renderer(SDL_Renderer& sdl, SDL_Point screen);

    std::shared_ptr<stage::Texture> loadTexture(const std::filesystem::path& file) override;
    std::shared_ptr<stage::Texture> captureGrey(std::span<const stage::Quad> frame, stage::Color background) override;

    /// Takes 32-bit ARGB pixels.
    std::shared_ptr<stage::Texture> makeTexture(OwnedSurface pixels, const std::filesystem::path& file = {});

    /// An opaque texture that can be made the target.
    OwnedTexture makeCanvas(SDL_Point size);

    void clear(stage::Color color);
    void draw(std::span<const stage::Quad> quads);

    /// A frame, drawn aside from the current target, as 32-bit ARGB pixels of the screen's size.
    OwnedSurface photograph(std::span<const stage::Quad> frame, stage::Color background);

    SDL_Renderer& sdl;
    const SDL_Point screen;
    const bool isSoftware;
};

} // namespace host
