#pragma once

#include "stage/time.hpp"

#include <optional>
#include <span>

namespace host {

/// One channel of the mixer: the sound that it plays, how far it has got, and the level that fades it, frame by frame.
/// Whatever would cut a sound off waits until its level has come down to silence, so that nothing clicks: a pause, a
/// stop, a hold and a new sound alike. It knows neither the device nor its thread; the mixer keeps both.
class Voice {
public:
    static constexpr int sampleRate = 44100;
    static constexpr stage::Millis ramp{5}; ///< A sound fades out over this before it stands or ends, and back in.

    /// `sound` is interleaved stereo at `sampleRate`, and outlives the voice. `loops` counts the repeats; -1 is
    /// without end. It starts once the sound that plays has faded out, at its fade-in's pace or at once.
    void play(std::span<const float> sound, int loops, stage::Millis fadeIn);
    void pause();
    void resume();
    void stop();
    /// The level moves to the new volume over the ramp, where the sound is heard.
    void setVolume(float to) { volume = to; }
    /// Whether it is heard now, or will be at its next frame.
    bool isSounding() const { return !samples.empty() && level > 0; }

    /// Adds the voice's next frames to `mix`, interleaved stereo. While `held`, it fades out and stands, as if paused.
    void mixInto(std::span<float> mix, bool held);

private:
    struct Start {
        std::span<const float> samples;
        int loops;
        float rise;
    };
    enum class Wanted { playing, paused, stopped };

    void begin(const Start& start);
    /// At the end of the sound's last pass: the next one, if it waits, or silence.
    void finish();

    std::span<const float> samples; ///< Empty once the voice has nothing left to play.
    std::size_t position = 0;       ///< The next sample.
    int loopsLeft = 0;
    float level = 0;
    float rise = 1; ///< What the level gains in a frame on its way up.
    float volume = 1;
    float heardVolume = 1; ///< On its way to `volume`.
    Wanted wanted = Wanted::stopped;
    std::optional<Start> next; ///< Waits for the sound that plays to fade out.
};

} // namespace host
