#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace bake::sound {

/// The rate that the game mixes at, so that nothing is resampled on loading.
constexpr int sampleRate = 44100;

/// A left and a right sample; full scale is 1.
using Frame = std::array<float, 2>;
using Audio = std::vector<Frame>;

constexpr std::size_t framesIn(double seconds) {
    return static_cast<std::size_t>(seconds * sampleRate);
}

} // namespace bake::sound
