#pragma once

#include "bake/sound/score.hpp"
#include "bake/source.hpp"

#include <span>
#include <string_view>

namespace bake::sound {

constexpr int beatsPerBar = 4;

/// The pitch of a name such as "C4", "F#5" or "Bb2".
double parsePitch(std::string_view name);

/// What one voice plays in one part, gathered from its lines of bars.
class Staff {
public:
    Staff(std::size_t voice, double hitPitch) : voice(voice), hitPitch(hitPitch) {}

    /// Takes steps, with "|" between one bar and the next.
    void append(std::span<const Word> words);
    /// Adds the notes to the end of a score, over and over until they fill `barsToFill`.
    void playInto(Score& score, int barsToFill) const;
    int bars() const { return barCount; }

private:
    void appendBar(std::span<const Word> steps);
    void appendStep(std::string_view step, double beat, double beats);

    std::size_t voice;
    double hitPitch;
    std::vector<Note> notes;
    std::string lastChord;
    std::size_t firstHeld = 0; ///< The notes from here on are still sounding, and a hold lengthens them.
    int barCount = 0;
};

} // namespace bake::sound
