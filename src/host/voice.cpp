#include "host/voice.hpp"

#include <algorithm>
#include <utility>

namespace host {
namespace {

constexpr int framesIn(stage::Millis time) {
    return static_cast<int>(time.count() * Voice::sampleRate / 1000);
}

constexpr float rampStep = 1.0F / framesIn(Voice::ramp);

} // namespace

void Voice::play(std::span<const float> sound, int loops, stage::Millis fadeIn) {
    // Without a fade-in the sound starts at full level, from its own first sample.
    const Start start{sound, loops, fadeIn > stage::Millis{} ? 1.0F / static_cast<float>(framesIn(fadeIn)) : 1.0F};
    wanted = Wanted::playing;
    if (samples.empty())
        begin(start);
    else
        next = start;
}

void Voice::pause() {
    if (wanted == Wanted::playing)
        wanted = Wanted::paused;
}

void Voice::resume() {
    if (wanted == Wanted::paused)
        wanted = Wanted::playing;
}

void Voice::stop() {
    wanted = Wanted::stopped;
    next.reset();
}

void Voice::begin(const Start& start) {
    samples = start.samples;
    position = 0;
    loopsLeft = start.loops;
    level = 0;
    heardVolume = volume;
    rise = start.rise;
}

void Voice::finish() {
    samples = {};
    if (next)
        begin(*std::exchange(next, std::nullopt));
}

void Voice::mixInto(std::span<float> mix, bool held) {
    for (std::size_t at = 0; at + 1 < mix.size() && !samples.empty();) {
        if (wanted == Wanted::playing && !held && !next) {
            level = std::min(level + rise, 1.0F);
        } else if (level > 0) {
            level = std::max(level - rampStep, 0.0F);
            // Once the sound has been heard, it comes back as it went: a fade-in is for its start.
            rise = rampStep;
        } else if (next || wanted == Wanted::stopped) {
            finish();
            continue;
        } else {
            return; // Paused or held, in silence: it stands where it is.
        }
        // A sound that is heard moves to a new volume without a step.
        heardVolume += std::clamp(volume - heardVolume, -rampStep, rampStep);
        const float gain = level * heardVolume;
        mix[at] += samples[position] * gain;
        mix[at + 1] += samples[position + 1] * gain;
        at += 2;
        if ((position += 2) + 1 < samples.size())
            continue;
        position = 0;
        if (loopsLeft == 0)
            finish();
        else if (loopsLeft > 0)
            --loopsLeft;
    }
}

} // namespace host
