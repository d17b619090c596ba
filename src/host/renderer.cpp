/*
 * Draws quads on the SDL renderer's current target, by a software or an accelerated path that is
 * settled once at construction. Textures from files and from captured frames all pass through
 * `makeTexture`, which gives them the margin that the chosen path needs. A capture draws a frame
 * on a canvas of its own, reads it back and then restores the earlier target.
 */
#include "host/renderer.hpp"

#include "host/drawing.hpp"

#include <optional>

namespace host {
namespace {

bool drawsInSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(&renderer, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

/// Opaque, and as bright as the pixel looks.
Uint32 greyOf(Uint32 argb) {
    // The weights add up to 1000, so white stays 255, and the 500 rounds to the nearest: pure
    // green gives 149685, and so 150 instead of 149.
    const Uint32 grey = (299 * (argb >> 16 & 0xff) + 587 * (argb >> 8 & 0xff) + 114 * (argb & 0xff) + 500) / 1000;
    return 0xff000000 | grey << 16 | grey << 8 | grey;
}

} // namespace

Renderer::Renderer(SDL_Renderer& sdl, SDL_Point screen) : sdl(sdl), screen(screen), isSoftware(drawsInSoftware(sdl)) {}

std::shared_ptr<stage::Texture> Renderer::loadTexture(const std::filesystem::path& file) {
    return makeTexture(readPng(file), file);
}

std::shared_ptr<stage::Texture> Renderer::makeTexture(OwnedSurface pixels, const std::filesystem::path& file) {
    return std::make_shared<Picture>(sdl, std::move(pixels), isSoftware ? Picture::softwareMargin : 0, file);
}

OwnedTexture Renderer::makeCanvas(SDL_Point size) {
    return OwnedTexture(required(
        SDL_CreateTexture(&sdl, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y), "make a canvas"));
}

OwnedSurface Renderer::photograph(std::span<const stage::Quad> frame, stage::Color background) {
    const OwnedTexture canvas = makeCanvas(screen);
    // Canvas and surface are both made before the target is switched, so a failure to make either
    // leaves the target as it was.
    OwnedSurface pixels = makeSurface(screen);
    SDL_Texture* target = SDL_GetRenderTarget(&sdl);
    SDL_SetRenderTarget(&sdl, canvas.get());
    clear(background);
    draw(frame);
    // The status is checked only after the old target is back: throwing here would leave the
    // renderer aimed at a canvas that is about to be destroyed.
    const int status = SDL_RenderReadPixels(&sdl, nullptr, pixels->format->format, pixels->pixels, pixels->pitch);
    SDL_SetRenderTarget(&sdl, target);
    require(status == 0, "capture the screen");
    return pixels;
}

std::shared_ptr<stage::Texture> Renderer::captureGrey(std::span<const stage::Quad> frame, stage::Color background) {
    OwnedSurface pixels = photograph(frame, background);
    for (Uint32& pixel : pixelsOf(*pixels))
        pixel = greyOf(pixel);
    return makeTexture(std::move(pixels));
}

void Renderer::clear(stage::Color color) {
    const SDL_Color bytes = toSdl(color);
    SDL_SetRenderDrawColor(&sdl, bytes.r, bytes.g, bytes.b, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(&sdl);
}

void Renderer::draw(std::span<const stage::Quad> quads) {
    // Empty at first, so the first quad's rectangle counts as a change. After that, SDL is told
    // only when a quad's clip differs from the one before it.
    std::optional<stage::PixelRect> clip;
    for (const stage::Quad& quad : quads) {
        if (quad.clip != clip) {
            clip = quad.clip;
            const SDL_Rect area{clip->x, clip->y, clip->width, clip->height};
            SDL_RenderSetClipRect(&sdl, &area);
        }
        if (isSoftware)
            drawInSoftware(sdl, quad);
        else
            drawAccelerated(sdl, quad);
    }
    // Lifts the last quad's clip, which would otherwise cut off what is drawn next.
    SDL_RenderSetClipRect(&sdl, nullptr);
}

} // namespace host
