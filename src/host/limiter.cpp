#include "host/limiter.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace host {

Limiter::Limiter(const Settings& settings)
    : ceiling(settings.ceiling), returnRate(1 - std::exp(-1 / (settings.release.count() * settings.sampleRate))),
      needed(std::max<std::size_t>(1, settings.lookAhead.count() * settings.sampleRate / 1000), 1.0F),
      held(needed.size(), 1.0F), delayed(2 * needed.size(), 0.0F) {}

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
        // A sample that is no finite number has no level to keep, and would spoil the gain of the frames around it.
        const float left = std::isfinite(samples[index]) ? samples[index] : 0;
        const float right = std::isfinite(samples[index + 1]) ? samples[index + 1] : 0;
        needed[oldest] = neededGain(left, right);
        const float least = *std::min_element(needed.begin(), needed.end());
        // In double, the return goes on until the gain rounds to its goal.
        gain = least < gain ? least : gain + (least - gain) * returnRate;
        held[oldest] = static_cast<float>(gain);
        delayed[2 * oldest] = left;
        delayed[2 * oldest + 1] = right;

        oldest = (oldest + 1) % size;
        // Added anew for each frame, as a running sum would lose the least gains beside the greatest. The least of
        // the two only tells where the sum has rounded up.
        const double sum = std::accumulate(held.begin(), held.end(), 0.0);
        const float average = std::min(static_cast<float>(sum / static_cast<double>(size)), needed[oldest]);
        samples[index] = delayed[2 * oldest] * average;
        samples[index + 1] = delayed[2 * oldest + 1] * average;
    }
}

} // namespace host
