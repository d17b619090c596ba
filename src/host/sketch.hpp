#pragma once

#include "host/renderer.hpp"
#include "stage/painter.hpp"

#include <SDL_ttf.h>

#include <map>
#include <optional>

namespace host {

/// The colours of everything that the host draws itself.
namespace ink {
constexpr auto outline = stage::Color::bytes(43, 30, 46), paper = stage::Color::bytes(255, 246, 222),
               paperShade = stage::Color::bytes(236, 218, 180), faint = stage::Color::bytes(122, 102, 98),
               heading = stage::Color::bytes(44, 98, 140), headingShade = stage::Color::bytes(32, 70, 108),
               gold = stage::Color::bytes(255, 200, 70), goldShade = stage::Color::bytes(206, 132, 40),
               grass = stage::Color::bytes(104, 176, 72), grassShade = stage::Color::bytes(54, 122, 66),
               sky = stage::Color::bytes(86, 164, 226), haze = stage::Color::bytes(204, 236, 248);
} // namespace ink

struct TextStyle {
    double size = 14;
    bool isBold = false, isCentred = false;
    double wrapWidth = 0; ///< 0 breaks lines only where the text does.
};

/// A text as it has been set.
struct Text {
    const stage::Texture* texture = nullptr; ///< None for an empty text.
    stage::Size size;
};

/// A font, read whole first as every file of the game is: the font library reads its faces from those bytes.
class Font {
public:
    /// Throws an `AssetError` where the file cannot be read or holds no font.
    explicit Font(const std::filesystem::path& file);
    Font(Font&&) = delete; // The face keeps pointing at the bytes.
    Font& operator=(Font&&) = delete;
    ~Font() = default;

    TTF_Font& face() const { return *opened; }

private:
    std::string bytes;
    Owned<TTF_Font, TTF_CloseFont> opened;
};

/// A list of quads that the host draws over the game. It is laid out in units of which the screen is at least 320 wide
/// and 480 high, and its text is set for the pixels at hand, so it is sharp at any size.
class Sketch {
public:
    explicit Sketch(Renderer& renderer) : renderer(renderer) {}

    /// Starts again, on a screen of so many pixels.
    void begin(SDL_Point pixels);
    stage::Bounds screen() const { return area; }
    std::span<const stage::Quad> quads() const { return painter.quads(); }

    /// Texts are set once and kept, until the screen's size changes or they are forgotten.
    Text set(const std::string& words, const TextStyle& style);
    void forgetTexts() { texts.clear(); }
    std::size_t textsKept() const { return texts.size(); }

    /// Puts the text's `anchor`, from (0, 0) to (1, 1), at a place.
    void write(const Text& text, stage::Point place, stage::Point anchor, stage::Color color);

    void fill(const stage::Bounds& bounds, stage::Color color) { gradient(bounds, color, color); }
    void gradient(const stage::Bounds& bounds, stage::Color top, stage::Color bottom);
    void picture(const stage::Texture& texture, const stage::Bounds& bounds);

    /// An outlined box with notched corners, like those of the game, and a shaded lower edge.
    void box(const stage::Bounds& bounds, stage::Color color, stage::Color shade);
    void setClip(const stage::Bounds& bounds) { painter.setClip(toPixels.apply(bounds)); }

    static constexpr double outlineWidth = 2;

private:
    /// SDL_ttf counts its users.
    struct FontLibrary {
        FontLibrary() { require(TTF_Init() == 0, "start the font library"); }
        FontLibrary(const FontLibrary&) = delete;
        FontLibrary& operator=(const FontLibrary&) = delete;
        ~FontLibrary() { TTF_Quit(); }
    };
    using TextKey = std::tuple<std::string, int, bool, bool, int>;
    TTF_Font& font(bool isBold);

    Renderer& renderer;
    FontLibrary library;
    std::array<std::optional<Font>, 2> fonts;
    std::map<TextKey, std::shared_ptr<stage::Texture>> texts;
    stage::Painter painter;
    stage::Transform toPixels;
    stage::Bounds area;
};

/// The rectangle with each edge moved inwards.
inline stage::Bounds inset(const stage::Bounds& bounds, double across, double down) {
    return {bounds.left + across, bounds.top + down, bounds.right - across, bounds.bottom - down};
}

inline stage::Point centreOf(const stage::Bounds& bounds) {
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

} // namespace host
