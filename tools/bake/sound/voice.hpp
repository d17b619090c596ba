#pragma once

namespace bake::sound {

enum class Wave { pulse, triangle, noise };

/// An instrument. Times are in milliseconds, pitches in semitones (middle C is 60), frequencies in hertz.
struct Voice {
    Wave wave = Wave::pulse;
    double duty = 0.5; ///< The share of a pulse's period that is high.
    double hiss = 0;   ///< The share of white noise in the tone, as in a snare drum.
    double pitch = 60; ///< What a drum hit sounds at.
    double level = 1;

    double attack = 1;
    double decay = 200; ///< Time constant of the fall to `sustain`.
    double sustain = 1; ///< At 0 the voice is struck: it rings out, however long the note is.
    double release = 30;
    double gate = 1; ///< The share of its written length for which a note is held.

    double bend = 0;    ///< How far off pitch a note starts.
    double glide = 30;  ///< Time constant of the bend's return.
    double vibrato = 0; ///< Depth, reached only by held notes.
    double chorus = 0;  ///< Cents by which the left and right sides are tuned apart.

    double lowpass = 16000;
    double flare = 0; ///< Octaves by which the low-pass starts higher. It closes along with the decay.
    double highpass = 20;

    double pan = 0;  ///< From -1, left, to 1, right.
    double echo = 0; ///< The share sent to the echo.
};

} // namespace bake::sound
