#pragma once

#include "stage/time.hpp"

#include <filesystem>
#include <string>

namespace host {

/// Five times the game's longest tune, and the length of a whole song. Decoded to stereo floating point at 44.1 kHz,
/// it takes 64 MB.
constexpr stage::Millis longestSound{std::chrono::minutes(3)};

/// A sound's frames, without the tags before and after them, and how long they play.
struct Mp3 {
    std::string bytes;
    stage::Millis length{};
};

/// Reads a sound and measures it from its frame headers alone, each frame at its own rate: no decoder and no sound
/// device are needed. What follows the frames is left out, tags and padding alike. Throws an `AssetError` for a file
/// that is missing, damaged, cut short or longer than `longestSound`, and for one with a frame after those counted.
Mp3 readMp3(const std::filesystem::path& file);

} // namespace host
