#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// Bounds that no picture, map or score of the game comes near. A source that passes one, as a typo of a few zeros
/// does, is refused where the value is read, before anything is allocated or worked out with it.
namespace bake::limits {

/// Pixels on a side of a picture, a sheet, a frame or any drawing: the game loads no larger picture.
constexpr int largestSide = 8192;
/// Of any number, at every step of its arithmetic, and of any point of a drawing or a map: far beyond the widest map,
/// and so far within the range of an int that sums and differences of a few such numbers stay within it too.
constexpr int largestNumber = 1 << 20;
/// Brackets within brackets, lines indented under lines, and parts and blocks run within each other.
constexpr int deepest = 64;
/// Characters in a word once its variables are filled in.
constexpr std::size_t longestWord = 1 << 16;
/// Frames of an animated scene of a map.
constexpr int mostSceneFrames = 16;
/// Cells of all the tile layers of a map together: as many as the game loads.
constexpr std::int64_t mostMapCells = 1 << 25;

/// The number if it lies within `largestNumber` of 0; otherwise an error that says what it was for.
int checked(std::int64_t number, std::string_view what = "the number");
[[noreturn]] void refuse(std::string_view what, std::string_view number);

} // namespace bake::limits
