#pragma once

#include "bake/sound/audio.hpp"
#include "bake/sound/voice.hpp"

#include <map>
#include <random>
#include <utility>

namespace bake::sound {

/// Plays single notes. Its tones hold no harmonic above the audible range, so high notes do not alias.
class Synth {
public:
    /// The note from its attack to the end of its release.
    Audio play(const Voice& voice, double pitch, double seconds);

private:
    std::vector<float> playSide(const Voice& voice, double pitch, double heldSeconds, double startPhase);
    const std::vector<double>& period(Wave wave, double highestPitch);
    double white();

    std::map<std::pair<Wave, int>, std::vector<double>> periods; ///< By wave and number of harmonics.
    std::minstd_rand random;
};

} // namespace bake::sound
