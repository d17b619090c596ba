/*
 * Collects quads laid out in units that `begin` derives from the screen's pixels, so it must run
 * before anything is set or drawn. Shapes are scaled on their way to the painter, while texts are
 * rendered at their final pixel size and cached. A `Text` only borrows its texture from that
 * cache, and must not be used once the texts are forgotten.
 */
#include "host/sketch.hpp"

#include "stage/resources.hpp"

namespace host {
namespace {

constexpr stage::Size smallestScreen{320, 480};

stage::Quad wholeOf(const stage::Texture& texture, stage::Color tint, stage::Filter filter) {
    return {.texture = &texture,
            .source = {0, 0, texture.width, texture.height},
            .top = tint,
            .bottom = tint,
            .filter = filter};
}

} // namespace

void Sketch::begin(SDL_Point pixels) {
    // The tighter side decides: 480x800 pixels give the smaller of 1.5 and 1.67, and so an area
    // 320 wide and 533.3 high. A change to 480x900 keeps the scale at 1.5, and the texts with it.
    const double scale = std::min(pixels.x / smallestScreen.width, pixels.y / smallestScreen.height);
    if (scale != toPixels.xx)
        forgetTexts();
    toPixels = {.xx = scale, .yy = scale};
    area = {0, 0, pixels.x / scale, pixels.y / scale};
    painter.begin(pixels.x, pixels.y);
}

Font::Font(const std::filesystem::path& file) : bytes(stage::readAsset(file)) {
    // The first 1 makes SDL_ttf close the stream with the font. The second is a size that `set`
    // replaces before it renders.
    opened.reset(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, 1));
    if (!opened)
        throw stage::AssetError(file, TTF_GetError());
}

TTF_Font& Sketch::font(bool isBold) {
    auto& opened = fonts[isBold];
    if (!opened)
        opened.emplace(isBold ? TOBREL_BOLD_FONT : TOBREL_FONT);
    return opened->face();
}

Text Sketch::set(const std::string& words, const TextStyle& style) {
    const double scale = toPixels.xx;
    const int size = std::max(1, static_cast<int>(std::lround(style.size * scale)));
    const int wrapWidth = static_cast<int>(std::ceil(style.wrapWidth * scale));
    // Looking up a new key adds an empty entry. If rendering then gives nothing, as for an empty
    // text, the entry stays empty and is tried again next time.
    auto& texture = texts[{words, size, style.isBold, style.isCentred, wrapWidth}];
    if (!texture) {
        TTF_Font& face = font(style.isBold);
        TTF_SetFontSize(&face, size);
        TTF_SetFontHinting(&face, TTF_HINTING_LIGHT);
        TTF_SetFontWrappedAlign(&face, style.isCentred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
        // Rendered white and coloured by the tint in `write`, so one texture serves every colour
        // and the key needs none.
        OwnedSurface pixels(TTF_RenderUTF8_Blended_Wrapped(&face, words.c_str(), {255, 255, 255, 255}, wrapWidth));
        if (!pixels)
            return {};
        // A copy has no gaps between its rows, as the font library's own surface has.
        texture = renderer.makeTexture(OwnedSurface(required(SDL_DuplicateSurface(pixels.get()), "set a text")));
    }
    return {texture.get(), {texture->width / scale, texture->height / scale}};
}

void Sketch::write(const Text& text, stage::Point place, stage::Point anchor, stage::Color color) {
    if (!text.texture)
        return;
    const stage::Point pixel = toPixels.apply(place);
    const double width = text.texture->width, height = text.texture->height;
    // Whole pixels keep each texel on one pixel: a text 101 wide, centred on 240, would start at
    // 189.5 and is moved to 190.
    const double left = std::round(pixel.x - anchor.x * width), top = std::round(pixel.y - anchor.y * height);
    painter.addRect({}, {left, top, left + width, top + height}, wholeOf(*text.texture, color, stage::Filter::nearest));
}

void Sketch::gradient(const stage::Bounds& bounds, stage::Color top, stage::Color bottom) {
    painter.addRect(toPixels, bounds, {.top = top, .bottom = bottom});
}

void Sketch::picture(const stage::Texture& texture, const stage::Bounds& bounds) {
    painter.addRect(toPixels, bounds, wholeOf(texture, {}, stage::Filter::linear));
}

void Sketch::box(const stage::Bounds& bounds, stage::Color color, stage::Color shade) {
    constexpr double edge = outlineWidth, shadeHeight = 3;
    // The two outline rectangles cross, and leave a notch of 2 by 2 units at each corner. In a box
    // of 100 by 40 the face is 96 by 36; the colour then covers all but its lowest 3 units, where
    // the shade still shows.
    fill(inset(bounds, edge, 0), ink::outline);
    fill(inset(bounds, 0, edge), ink::outline);
    stage::Bounds face = inset(bounds, edge, edge);
    fill(face, shade);
    face.bottom -= shadeHeight;
    fill(face, color);
}

} // namespace host
