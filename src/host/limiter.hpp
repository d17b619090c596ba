#pragma once

#include "stage/time.hpp"

#include <span>
#include <vector>

namespace host {

/// Keeps the mix of all channels below full scale, however many sounds meet in it, and passes whatever stays below
/// its ceiling unchanged. A sample that is not a finite number comes out as silence. It looks a little ahead, so that
/// its gain has come down smoothly by the time a peak arrives, and lets the gain back up slowly, so that the sound does
/// not flutter under a run of peaks.
class Limiter {
public:
    struct Settings {
        int sampleRate;
        float ceiling = 0.891F;                      ///< -1 dB of full scale: above every single sound and tune.
        stage::Millis lookAhead{2};                  ///< Also the time over which the gain comes down.
        std::chrono::duration<double> release{0.15}; ///< The time constant of the gain's return.
    };

    explicit Limiter(const Settings& settings);

    /// Interleaved stereo, limited in place. What comes out went in `lookAhead` earlier.
    void process(std::span<float> samples);

private:
    /// The gain that would bring this frame down to the ceiling, or 1.
    float neededGain(float left, float right) const;

    float ceiling;
    double returnRate;          ///< The part of its way back that the gain goes in a frame.
    std::vector<float> needed;  ///< Over the look-ahead: the gains that the frames need,
    std::vector<float> held;    ///< the gains after the release,
    std::vector<float> delayed; ///< and the frames themselves, two samples each.
    std::size_t oldest = 0;     ///< In each of them; the newest frame takes its place.
    double gain = 1;
};

} // namespace host
