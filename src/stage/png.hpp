#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace stage {

/// The pixels that a PNG's header claims.
struct PixelCount {
    std::uint32_t width, height;
};

/// More than any picture of the game has on a side, and few enough that one so large decodes without harm.
constexpr std::uint32_t largestPictureSide = 8192;

/// As far as `claimedSize` reads.
constexpr std::size_t pngHeaderLength = 24;

/// The size that a PNG's header gives: its first chunk must be IHDR, which begins with the width and the height.
std::optional<PixelCount> claimedSize(std::string_view bytes);

/// The beginning of a file, as far as `claimedSize` reads. Nothing where it cannot be read, which reading it whole
/// then says.
std::string pngHeaderOf(const std::filesystem::path& file);

} // namespace stage
