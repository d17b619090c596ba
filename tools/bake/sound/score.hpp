#pragma once

#include "bake/asset.hpp"
#include "bake/sound/voice.hpp"

#include <string>
#include <vector>

namespace bake::sound {

struct Note {
    std::size_t voice = 0; ///< An index into the score's voices.
    double beat = 0;       ///< When it starts, before swing.
    double beats = 0;
    double pitch = 0;
    double force = 1;
};

/// A tune or a sound effect, with its parts laid end to end. art/README.md describes the text it is read from.
struct Score {
    std::string file; ///< Within the assets folder.
    double tempo = 120;
    double swing = 0.5;    ///< Where the middle of a beat falls.
    double loudness = -20; ///< Root mean square, in decibels of full scale.
    double echoBeats = 1;
    double echoFeedback = 0;
    bool loops = false;

    std::vector<Voice> voices;
    std::vector<Note> notes;
    double beats = 0;

    std::string loudnessPlace; ///< The line to blame if the sound clips.
};

Score readScore(const std::filesystem::path& source);

/// The MP3 file that a score describes.
std::vector<Asset> bakeScore(const std::filesystem::path& source, const std::filesystem::path& artFolder);

} // namespace bake::sound
