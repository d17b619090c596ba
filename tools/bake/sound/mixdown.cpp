/*
 * Plays the notes of a score one by one into a single mix, with a second mix that collects what
 * each voice sends to the echo. The echo is added before a loop is folded, so that its tail is
 * carried round as well. Loudness is set last, because folding and trimming both change the
 * average it is measured from.
 */
#include "bake/sound/mixdown.hpp"

#include "bake/sound/synth.hpp"

#include <algorithm>
#include <cmath>

namespace bake::sound {
namespace {

constexpr int echoRepeats = 4;
constexpr float echoBrightness = 0.35F; // The share of a step that passes at once, at each repeat.
constexpr float echoFarSide = 0.35F;
constexpr float inaudible = 0.002F; // Of the peak.

/// Swing moves the middle of each beat and stretches the two halves to fit.
double secondsAt(const Score& score, double beat) {
    const double whole = std::floor(beat), half = 2 * (beat - whole);
    // With a swing of 0.6, beat 1.5 lands at 1.6, which is 0.8 seconds at a tempo of 120. A swing
    // of 0.5 leaves the beat even.
    const double swung = half < 1 ? half * score.swing : std::lerp(score.swing, 1.0, half - 1);
    return (whole + swung) * 60 / score.tempo;
}

void add(Audio& mix, std::size_t start, const Audio& sound, double gain) {
    mix.resize(std::max(mix.size(), start + sound.size()));
    for (std::size_t i = 0; i < sound.size(); ++i)
        for (const int side : {0, 1})
            mix[start + i][side] += static_cast<float>(sound[i][side] * gain);
}

/// Each repeat is duller than the one before, and leans to the other side.
void addEcho(Audio& mix, Audio repeat, const Score& score) {
    const std::size_t delay = framesIn(score.echoBeats * 60 / score.tempo);
    for (int count = 1; count <= echoRepeats; ++count) {
        float dulled = 0;
        for (Frame& frame : repeat) {
            // After the first repeat the two sides are `dulled` and 0.35 of it, so dividing their
            // sum by 1.35 gives the louder side back and folding costs no level.
            dulled = std::lerp(dulled, (frame[0] + frame[1]) / (1 + echoFarSide), echoBrightness);
            frame[count % 2] = dulled;
            frame[1 - count % 2] = dulled * echoFarSide;
        }
        add(mix, count * delay, repeat, std::pow(score.echoFeedback, count - 1));
    }
}

Audio wrapped(const Audio& mix, std::size_t length) {
    Audio loop(length);
    // A mix of 25 frames at a length of 10 adds frames 0 to 9, 10 to 19 and 20 to 24, all from the
    // start of the loop. The length must be above zero for `start` to advance.
    for (std::size_t start = 0; start < mix.size(); start += length)
        add(loop, 0, Audio(mix.begin() + start, mix.begin() + std::min(start + length, mix.size())), 1);
    return loop;
}

float magnitude(const Frame& frame) {
    return std::max(std::abs(frame[0]), std::abs(frame[1]));
}

void trimSilence(Audio& mix) {
    // In a mix of pure silence the threshold is 0 and nothing lies below it, so its length is
    // kept.
    const double threshold = peak(mix) * inaudible;
    while (!mix.empty() && magnitude(mix.back()) < threshold)
        mix.pop_back();
}

Audio atLoudness(const Audio& mix, double decibels) {
    double energy = 0;
    for (const auto [left, right] : mix)
        energy += (left * left + right * right) / 2;
    Audio scaled;
    // At -20 decibels the target is 0.1, so a root mean square of 0.05 is doubled. Silence takes a
    // gain of 0 and avoids the division by zero.
    add(scaled, 0, mix, energy > 0 ? std::pow(10, decibels / 20) / std::sqrt(energy / mix.size()) : 0);
    return scaled;
}

} // namespace

Audio mixDown(const Score& score) {
    Synth synth;
    Audio mix, send;
    for (const Note& note : score.notes) {
        const Voice& voice = score.voices[note.voice];
        const double start = secondsAt(score, note.beat);
        const Audio sound = synth.play(voice, note.pitch, secondsAt(score, note.beat + note.beats) - start);
        add(mix, framesIn(start), sound, note.force);
        add(send, framesIn(start), sound, note.force * voice.echo);
    }
    addEcho(mix, std::move(send), score);

    if (score.loops)
        mix = wrapped(mix, framesIn(secondsAt(score, score.beats)));
    else
        trimSilence(mix);
    return atLoudness(mix, score.loudness);
}

double peak(const Audio& audio) {
    float largest = 0;
    for (const Frame& frame : audio)
        largest = std::max(largest, magnitude(frame));
    return largest;
}

} // namespace bake::sound
