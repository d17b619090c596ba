#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bake {

/// Straight (not premultiplied) alpha. The default is transparent.
struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    bool operator==(const Colour&) const = default;
    bool sameHue(Colour other) const { return r == other.r && g == other.g && b == other.b; }
    /// This colour laid over another.
    Colour over(Colour below) const;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

/// A finished picture, row by row from the top left.
struct Image {
    explicit Image(Size size, Colour fill = {})
        : size(size), pixels(static_cast<std::size_t>(size.width) * size.height, fill) {}

    Colour& at(int x, int y) { return pixels[y * size.width + x]; }
    Colour at(int x, int y) const { return pixels[y * size.width + x]; }
    bool operator==(const Image&) const = default;

    Size size;
    std::vector<Colour> pixels;
};

/// Nothing if the file is missing or no picture.
std::optional<Image> readPng(const std::filesystem::path& file);
void writePng(const std::filesystem::path& file, const Image& image);

} // namespace bake
