/*
 * Turns words of notation into timed notes. A staff splits its words into bars and its bars into
 * equal steps, and keeps the last chord and the notes still held from one step to the next, across
 * bar lines too. `playInto` then copies the notes into a score.
 */
#include "bake/sound/notation.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace bake::sound {
namespace {

constexpr double softHit = 0.5;

} // namespace

double parsePitch(std::string_view name) {
    constexpr std::string_view octaveOfLetters = "C.D.EF.G.A.B";
    const bool sharp = name.size() == 3 && name[1] == '#', flat = name.size() == 3 && name[1] == 'b';
    if (!(name.size() == 2 || sharp || flat) || name[0] < 'A' || name[0] > 'G' || name.back() < '0' ||
        name.back() > '8')
        throw std::runtime_error(fmt::format("'{}' is not a note", name));
    // The place of a letter in the string is its distance in semitones from C: "C4" gives 12 * 5 +
    // 0 = 60, and "Bb2" gives 12 * 3 + 11 - 1 = 46.
    return 12.0 * (name.back() - '0' + 1) + octaveOfLetters.find(name[0]) + sharp - flat;
}

void Staff::append(std::span<const Word> words) {
    for (auto first = words.begin();;) {
        const auto barLine = std::ranges::find(first, words.end(), "|", &Word::text);
        appendBar({first, barLine});
        if (barLine == words.end())
            return;
        first = barLine + 1;
    }
}

void Staff::appendBar(std::span<const Word> steps) {
    // Allows 1, 2, 4, 8 or 12 steps, but not 3 or 6. The test for an empty bar comes first, as the
    // others divide by its size.
    if (steps.empty() || (steps.size() % beatsPerBar != 0 && beatsPerBar % steps.size() != 0))
        throw std::runtime_error(fmt::format("a bar of {} steps does not fit {} beats", steps.size(), beatsPerBar));
    const double beats = static_cast<double>(beatsPerBar) / steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i)
        appendStep(steps[i].text, barCount * beatsPerBar + i * beats, beats);
    ++barCount;
}

void Staff::appendStep(std::string_view step, double beat, double beats) {
    if (step == "-") {
        // After a rest no note lies beyond `firstHeld`, so a hold there is an error.
        if (firstHeld == notes.size())
            throw std::runtime_error("'-' has no note to hold");
        for (std::size_t i = firstHeld; i < notes.size(); ++i)
            notes[i].beats += beats;
        return;
    }

    firstHeld = notes.size();
    if (step == "x" || step == "o") {
        notes.push_back({voice, beat, beats, hitPitch, step == "x" ? 1 : softHit});
    } else if (step != ".") {
        // A "*" plays the last chord again, even after rests and hits. With no chord before it, it
        // is stored as one and `parsePitch` rejects it.
        if (step != "*" || lastChord.empty())
            lastChord = step;
        for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
            end = lastChord.find('+', start);
            notes.push_back({voice, beat, beats, parsePitch(lastChord.substr(start, end - start))});
        }
    }
}

void Staff::playInto(Score& score, int barsToFill) const {
    for (int bar = 0; bar < barsToFill; bar += barCount)
        for (Note note : notes) {
            // Two bars that fill eight start at bars 0, 2, 4 and 6. `score.beats` is not moved on
            // here, so staffs added one after another start together.
            note.beat += score.beats + bar * beatsPerBar;
            score.notes.push_back(note);
        }
}

} // namespace bake::sound
