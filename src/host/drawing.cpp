#include "host/drawing.hpp"

#include <cstdint>

namespace host {
namespace {

using stage::BlendMode;
using stage::Point;
using stage::Quad;

const Picture* pictureOf(const Quad& quad) {
    return static_cast<const Picture*>(quad.texture);
}

SDL_BlendMode blending(const Quad& quad) {
    if (quad.blendMode == BlendMode::add)
        return SDL_BLENDMODE_ADD;
    if (quad.blendMode == BlendMode::multiply)
        return SDL_BLENDMODE_MUL;
    const bool covers = quad.top.a >= 1 && quad.bottom.a >= 1 && (!quad.texture || pictureOf(quad)->isOpaque());
    return covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

/// Sets the quad's blend mode, and gives its texture if it has one.
SDL_Texture* prepare(SDL_Renderer& renderer, const Quad& quad) {
    if (!quad.texture) {
        SDL_SetRenderDrawBlendMode(&renderer, blending(quad));
        return nullptr;
    }
    SDL_Texture& texture = pictureOf(quad)->texture(quad.blendMode, quad.filter);
    SDL_SetTextureBlendMode(&texture, blending(quad));
    return &texture;
}

bool showsNothing(const Quad& quad) {
    if (!quad.texture)
        return false;
    const stage::PixelRect part = pictureOf(quad)->keptPart(quad.source);
    return part.width <= 0 || part.height <= 0;
}

Point between(Point from, Point to, double share) {
    return {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share};
}

/// The corners of the quad's kept part. The texture's coordinates are moved on by `nearBias` texels at its left and top
/// edges, and by `farBias` at the other two.
std::array<SDL_Vertex, 4> vertices(const Quad& quad, float nearBias, float farBias) {
    auto corners = quad.corners;
    SDL_FPoint near{}, far{};
    if (const Picture* picture = pictureOf(quad)) {
        const stage::PixelRect part = picture->keptPart(quad.source);
        const double across = 1.0 * part.width / quad.source.width, down = 1.0 * part.height / quad.source.height;
        corners[1] = between(corners[0], corners[1], across);
        corners[2] = between(corners[1], between(corners[3], corners[2], across), down);
        corners[3] = between(corners[0], corners[3], down);
        const SDL_Point size = picture->storedSize();
        near = {(part.x + nearBias) / size.x, (part.y + nearBias) / size.y};
        far = {(part.x + part.width + farBias) / size.x, (part.y + part.height + farBias) / size.y};
    }
    const auto at = [&](int i) {
        return SDL_FPoint{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
    };
    const SDL_Color top = toSdl(quad.top, quad.blendMode), bottom = toSdl(quad.bottom, quad.blendMode);
    return {
        {{at(0), top, near}, {at(1), top, {far.x, near.y}}, {at(2), bottom, far}, {at(3), bottom, {near.x, far.y}}}};
}

constexpr std::array triangleCorners{0, 1, 2, 0, 2, 3};

void drawTurnedInSoftware(SDL_Renderer& renderer, SDL_Texture* texture, const Quad& quad) {
    // SDL rounds all coordinates down, and then takes a texel off the far edges.
    auto corners = vertices(quad, 0.25f, 1.25f);
    for (SDL_Vertex& corner : corners)
        corner.position = {std::round(corner.position.x), std::round(corner.position.y)};

    // One at a time: SDL takes a pair that forms an upright rectangle for an unturned copy.
    SDL_RenderGeometry(&renderer, texture, corners.data(), corners.size(), &triangleCorners[0], 3);
    SDL_RenderGeometry(&renderer, texture, corners.data(), corners.size(), &triangleCorners[3], 3);
}

/// Texels that lie side by side, and the pixels that they cover.
struct Run {
    int texel, texels, pixel, pixels;
};

/// One axis of an upright quad.
struct Axis {
    double from, to; ///< The pixels at which the source begins and ends.
    int source, texels, keptTexels;
    int clip, clipLength;

    /// All whole texels inside the clip make one run, and each cut one its own. Mirrored, every texel is a run.
    void forEachRun(auto&& visit) const {
        const bool isMirrored = to < from;
        const auto start = static_cast<std::int64_t>(std::min(from, to));
        const auto length = static_cast<std::int64_t>(std::abs(to - from));

        // Texels are counted here in the screen's order. A pixel shows the one that lies under its centre.
        const auto edgeOf = [&](int texel) {
            return static_cast<int>(start + (2 * length * texel + texels - 1) / (2 * texels));
        };
        const auto texelAt = [&](int pixel) {
            return static_cast<int>((2 * (pixel - start) + 1) * texels / (2 * length));
        };

        const int first = isMirrored ? texels - keptTexels : 0, last = first + keptTexels;
        const int end = std::min(edgeOf(last), clip + clipLength);
        for (int pixel = std::max(edgeOf(first), clip); pixel < end;) {
            const int texel = pixel == start && !isMirrored ? 0 : texelAt(pixel);
            const bool standsAlone = isMirrored || edgeOf(texel) < pixel;
            const int next = standsAlone ? texel + 1 : std::clamp(texelAt(end), texel + 1, last);
            const int pixels = std::min(edgeOf(next), end) - pixel;
            visit(Run{source + (isMirrored ? texels - next : texel), next - texel, pixel, pixels});
            pixel += pixels;
        }
    }
};

void copyInRuns(SDL_Renderer& renderer, SDL_Texture& texture, const Quad& quad) {
    const stage::PixelRect part = pictureOf(quad)->keptPart(quad.source);
    const Point from = quad.corners[0], to = quad.corners[2];
    const Axis across{from.x, to.x, part.x, quad.source.width, part.width, quad.clip.x, quad.clip.width};
    const Axis down{from.y, to.y, part.y, quad.source.height, part.height, quad.clip.y, quad.clip.height};

    const SDL_Color tint = toSdl(quad.top, quad.blendMode);
    SDL_SetTextureColorMod(&texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(&texture, tint.a);
    down.forEachRun([&](const Run& rows) {
        across.forEachRun([&](const Run& columns) {
            const SDL_Rect source{columns.texel, rows.texel, columns.texels, rows.texels};
            const SDL_Rect target{columns.pixel, rows.pixel, columns.pixels, rows.pixels};
            SDL_RenderCopy(&renderer, &texture, &source, &target);
        });
    });
}

void fillInBands(SDL_Renderer& renderer, const Quad& quad) {
    const Point from = quad.corners[0], to = quad.corners[2];
    const int left = static_cast<int>(std::min(from.x, to.x)), width = static_cast<int>(std::abs(to.x - from.x));
    const int top = std::max(static_cast<int>(std::min(from.y, to.y)), quad.clip.y);
    const int bottom = std::min(static_cast<int>(std::max(from.y, to.y)), quad.clip.y + quad.clip.height);
    const int bandHeight = quad.top == quad.bottom ? bottom - top : 1;

    const SDL_Color first = toSdl(quad.top, quad.blendMode), last = toSdl(quad.bottom, quad.blendMode);
    for (int y = top; y < bottom; y += bandHeight) {
        const double share = (y + 0.5 - from.y) / (to.y - from.y);
        const auto mix = [share](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * share)); };
        SDL_SetRenderDrawColor(&renderer, mix(first.r, last.r), mix(first.g, last.g), mix(first.b, last.b),
                               mix(first.a, last.a));
        const SDL_Rect band{left, y, width, bandHeight};
        SDL_RenderFillRect(&renderer, &band);
    }
}

} // namespace

SDL_Color toSdl(stage::Color color, BlendMode mode) {
    const auto unit = [](float value) { return value > 0 ? std::min(value, 1.f) : 0.f; };
    const auto byte = [](float value) { return static_cast<Uint8>(std::lround(value * 255)); };

    // SDL multiplies by the colour plus the transparency, which is only right for a colour scaled by its alpha.
    const float scale = mode == BlendMode::multiply ? unit(color.a) : 1;
    return {byte(unit(color.r) * scale), byte(unit(color.g) * scale), byte(unit(color.b) * scale), byte(unit(color.a))};
}

void drawAccelerated(SDL_Renderer& renderer, const Quad& quad) {
    if (showsNothing(quad))
        return;
    const auto corners = vertices(quad, 0, 0);
    SDL_RenderGeometry(&renderer, prepare(renderer, quad), corners.data(), corners.size(), triangleCorners.data(),
                       triangleCorners.size());
}

void drawInSoftware(SDL_Renderer& renderer, const Quad& quad) {
    if (showsNothing(quad))
        return;
    SDL_Texture* texture = prepare(renderer, quad);
    if (!quad.isUpright)
        drawTurnedInSoftware(renderer, texture, quad);
    else if (texture)
        copyInRuns(renderer, *texture, quad);
    else
        fillInBands(renderer, quad);
}

} // namespace host
