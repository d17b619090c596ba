/*
 * Renders one note at a time as stereo samples. play works out how long the note is held and has
 * playSide render each side, or one for both if there is no chorus. playSide reads a stored
 * waveform, blends in noise, filters the result and shapes its volume. Waveforms and the random
 * engine live on between notes, so the noise in a note depends on those rendered before it.
 */
#include "bake/sound/synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bake::sound {
namespace {

using std::numbers::pi;

constexpr double highestHertz = 16000;
constexpr int periodSize = 4096;
constexpr int mostHarmonics = 256;
constexpr double noiseStepsPerPeriod = 16;
constexpr double vibratoHertz = 5.6;
constexpr double vibratoDelayMs = 140;
constexpr double vibratoSwellMs = 200;
constexpr double ringOutDecays = 5;

double hertz(double pitch) {
    return 440 * std::exp2((pitch - 69) / 12);
}

/// A pulse is the difference of two sawtooth waves, so a sawtooth serves every duty.
double harmonicLevel(Wave wave, int harmonic) {
    if (wave == Wave::pulse)
        return 2 / (pi * harmonic);
    if (harmonic % 2 == 0)
        return 0;
    return (harmonic % 4 == 1 ? 8 : -8) / (pi * pi * harmonic * harmonic);
}

double lookUp(const std::vector<double>& period, double phase) {
    const double position = (phase - std::floor(phase)) * periodSize;
    // A tiny negative phase can round up to a whole period and give index 4096, so the first index
    // wraps as well.
    const int index = static_cast<int>(position);
    return std::lerp(period[index % periodSize], period[(index + 1) % periodSize], position - index);
}

double pitchOffset(const Voice& voice, double ms) {
    const double swell = std::clamp((ms - vibratoDelayMs) / vibratoSwellMs, 0.0, 1.0);
    return voice.bend * std::exp(-ms / voice.glide) +
           voice.vibrato * swell * std::sin(2 * pi * vibratoHertz * ms / 1000);
}

/// A two-pole state-variable filter, which stays stable while its cutoff moves.
class Filter {
public:
    double lowpass(double input, double cutoff) {
        // The tangent has its pole at half the sample rate, and a flare can raise the cutoff by
        // octaves, hence the limit.
        const double gain = std::tan(pi * std::min(cutoff, highestHertz) / sampleRate);
        // Solved for this sample's own outputs rather than the last ones. The states carry over,
        // so each signal needs a filter of its own.
        high = (input - (damping + gain) * bandState - lowState) / (1 + gain * (damping + gain));
        const double band = gain * high + bandState;
        const double low = gain * band + lowState;
        bandState = band + gain * high;
        lowState = low + gain * band;
        return low;
    }

    double highpass(double input, double cutoff) {
        lowpass(input, cutoff);
        return high;
    }

private:
    static constexpr double damping = std::numbers::sqrt2;
    double high = 0, bandState = 0, lowState = 0;
};

} // namespace

Audio Synth::play(const Voice& voice, double pitch, double seconds) {
    // A struck voice ignores the written length and is held for five time constants, by which it
    // has fallen below 1%: a decay of 200 ms gives 1 s.
    const double held = voice.sustain > 0 ? seconds * voice.gate : ringOutDecays * voice.decay / 1000;
    // Cents to semitones, half to each side: a chorus of 20 detunes by 0.1 either way.
    const double detune = voice.chorus / 200;
    // Starting each pitch at a phase of its own keeps a chord's first edges from piling up into one peak.
    const double startPhase = voice.wave == Wave::pulse ? pitch * std::numbers::phi : 0;
    const auto left = playSide(voice, pitch - detune, held, startPhase);
    const auto right = detune > 0 ? playSide(voice, pitch + detune, held, startPhase) : left;

    // The angle runs from 0 to a quarter turn, so the squares of the two gains have the same sum
    // at any pan; the centre gives each side 0.71.
    const double angle = (voice.pan + 1) * pi / 4;
    const auto leftGain = static_cast<float>(voice.level * std::cos(angle));
    const auto rightGain = static_cast<float>(voice.level * std::sin(angle));
    Audio note(left.size());
    for (std::size_t i = 0; i < note.size(); ++i)
        note[i] = {left[i] * leftGain, right[i] * rightGain};
    return note;
}

std::vector<float> Synth::playSide(const Voice& voice, double pitch, double heldSeconds, double startPhase) {
    // A bend from above is over too soon for its aliases to be heard, and allowing for it would dull the whole note.
    const auto& shape = period(voice.wave, pitch + voice.vibrato);
    std::vector<float> samples(framesIn(heldSeconds + voice.release / 1000));
    Filter bright, deep;
    double phase = startPhase, tone = 0, noiseStep = -1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double ms = 1000.0 * i / sampleRate;
        phase += hertz(pitch + pitchOffset(voice, ms)) / sampleRate;
        switch (voice.wave) {
        case Wave::pulse: tone = lookUp(shape, phase) - lookUp(shape, phase + voice.duty); break;
        case Wave::triangle: tone = lookUp(shape, phase); break;
        case Wave::noise:
            // A new value is drawn 16 times per period and held in between, which gives the noise
            // a pitch.
            if (const double step = std::floor(phase * noiseStepsPerPeriod); std::exchange(noiseStep, step) != step)
                tone = white();
            break;
        }

        const double fall = std::exp(-ms / voice.decay);
        // Draws even without hiss, so turning hiss on leaves the noise of later notes as it was.
        const double source = std::lerp(tone, white(), voice.hiss);
        const double filtered =
            deep.highpass(bright.lowpass(source, voice.lowpass * std::exp2(voice.flare * fall)), voice.highpass);
        const double onset = std::min(ms / voice.attack, 1.0);
        // Stays at 1 while the note is held, then falls to 0 over the release. Squared below, it
        // is down to a quarter halfway.
        const double fade = std::clamp(1 - (ms - 1000 * heldSeconds) / voice.release, 0.0, 1.0);
        samples[i] = static_cast<float>(filtered * onset * std::lerp(voice.sustain, 1.0, fall) * fade * fade);
    }
    return samples;
}

const std::vector<double>& Synth::period(Wave wave, double highestPitch) {
    // At 440 Hz, 36 harmonics fit below the limit. Pitches with the same count share a table, and
    // a reference to one outlasts later insertions into the map.
    const int harmonics =
        wave == Wave::noise ? 0 : std::min(static_cast<int>(highestHertz / hertz(highestPitch)), mostHarmonics);
    auto& shape = periods[{wave, harmonics}];
    if (shape.empty()) {
        shape.resize(periodSize);
        for (int harmonic = 1; harmonic <= harmonics; ++harmonic)
            for (int i = 0; i < periodSize; ++i)
                shape[i] += harmonicLevel(wave, harmonic) * std::sin(2 * pi * harmonic * i / periodSize);
    }
    return shape;
}

// The standard's distributions differ between libraries; its engines do not.
double Synth::white() {
    return 2.0 * random() / std::minstd_rand::max() - 1;
}

} // namespace bake::sound
