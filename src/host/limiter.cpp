#include "host/limiter.hpp"

#include <algorithm>
#include <cmath>

namespace host {

Limiter::Limiter(const Settings& settings)
    : ceiling(settings.ceiling), returnRate(1 - std::exp(-1 / (settings.release.count() * settings.sampleRate))),
      needed(std::max<std::size_t>(1, settings.lookAhead.count() * settings.sampleRate / 1000), 1.0F),
      held(needed.size(), 1.0F), delayed(2 * needed.size(), 0.0F), heldSum(static_cast<double>(held.size())) {}

float Limiter::neededGain(float left, float right) const {
    const float peak = std::max(std::abs(left), std::abs(right));
    return peak > ceiling ? ceiling / peak : 1.0F;
}

void Limiter::process(std::span<float> samples) {
    // The gain drops at once to the least that a frame within the look-ahead needs, and what is applied is its
    // average over the look-ahead. Each gain in that average is at most what the oldest frame needs, and the oldest
    // frame is the one that leaves, so none leaves above the ceiling.
    const std::size_t size = needed.size();
    for (std::size_t index = 0; index + 1 < samples.size(); index += 2) {
        float& left = samples[index];
        float& right = samples[index + 1];
        needed[oldest] = neededGain(left, right);
        const float least = *std::min_element(needed.begin(), needed.end());
        gain = least < gain ? least : gain + static_cast<float>((least - gain) * returnRate);
        heldSum += gain - held[oldest];
        held[oldest] = gain;
        delayed[2 * oldest] = left;
        delayed[2 * oldest + 1] = right;

        oldest = (oldest + 1) % size;
        const auto average = static_cast<float>(heldSum / static_cast<double>(size));
        left = delayed[2 * oldest] * average;
        right = delayed[2 * oldest + 1] * average;
    }
}

} // namespace host
