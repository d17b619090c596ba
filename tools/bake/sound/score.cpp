/*
 * Turns the text of a score into an MP3 asset. readSource nests the lines as statements, and a
 * Parser goes through these once, from top to bottom, so a voice or part must be defined above the
 * line that names it. The resulting Score is mixed down, and its peak is checked before anything
 * is encoded. Helpers throw plain runtime errors, to which blame adds the line at fault.
 */
#include "bake/sound/score.hpp"

#include "bake/sound/mixdown.hpp"
#include "bake/sound/mp3.hpp"
#include "bake/sound/notation.hpp"

#include <fmt/core.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace bake::sound {
namespace {

// Encoding can raise a peak, so the limit lies below full scale.
constexpr double ceilingDecibels = -2;

// Ties a keyword to a member of its owner. Both bounds are allowed values.
template <class Owner>
struct Setting {
    std::string_view name;
    double Owner::*field;
    double least, most;
};

constexpr Setting<Score> scoreSettings[] = {
    {"tempo", &Score::tempo, 30, 2000},       {"swing", &Score::swing, 0.5, 0.75},
    {"loudness", &Score::loudness, -60, 0},   {"delay", &Score::echoBeats, 0, 4},
    {"feedback", &Score::echoFeedback, 0, 1},
};

// Attack, decay, release and glide start at 1 because the synth divides by them.
constexpr Setting<Voice> voiceSettings[] = {
    {"duty", &Voice::duty, 0.05, 0.5},
    {"hiss", &Voice::hiss, 0, 1},
    {"level", &Voice::level, 0, 1},
    {"attack", &Voice::attack, 1, 2000},
    {"decay", &Voice::decay, 1, 2000},
    {"sustain", &Voice::sustain, 0, 1},
    {"release", &Voice::release, 1, 2000},
    {"gate", &Voice::gate, 0.1, 1},
    {"bend", &Voice::bend, -48, 48},
    {"glide", &Voice::glide, 1, 2000},
    {"vibrato", &Voice::vibrato, 0, 2},
    {"chorus", &Voice::chorus, 0, 100},
    {"lowpass", &Voice::lowpass, 20, 16000},
    {"flare", &Voice::flare, 0, 6},
    {"highpass", &Voice::highpass, 20, 16000},
    {"pan", &Voice::pan, -1, 1},
    {"echo", &Voice::echo, 0, 1},
};

/// False if no setting has that name.
template <class Owner, std::size_t count>
bool assign(Owner& owner, const Setting<Owner> (&settings)[count], std::string_view name, std::string_view text) {
    const auto setting = std::ranges::find(settings, name, &Setting<Owner>::name);
    if (setting == std::end(settings))
        return false;
    // An empty text fails in from_chars, and "12x" fails because the number ends before the text
    // does. The range test is negated so that it also turns away nan, which from_chars can read
    // and for which every such comparison is false.
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc{} || end != text.end() || !(value >= setting->least && value <= setting->most))
        throw std::runtime_error(fmt::format("{} must be a number from {} to {}", name, setting->least, setting->most));
    owner.*setting->field = value;
    return true;
}

Wave parseWave(std::string_view name) {
    if (name == "pulse")
        return Wave::pulse;
    if (name == "triangle")
        return Wave::triangle;
    if (name != "noise")
        throw std::runtime_error(fmt::format("'{}' is not pulse, triangle or noise", name));
    return Wave::noise;
}

// The error quotes the line's last word, so the line must have one; readSource drops lines without
// words.
const std::string& wordAt(const Statement& line, std::size_t index) {
    if (index >= line.words.size())
        throw std::runtime_error(fmt::format("expected more after '{}'", line.words.back().text));
    return line.words[index].text;
}

void expectNoBody(const Statement& line) {
    if (!line.body.empty())
        throw SourceError(line.body.front().place, "nothing belongs under the line above");
}

/// Whether the line starts with the keyword, which then must have so many values.
bool isStatement(const Statement& line, std::string_view keyword, std::size_t values) {
    if (wordAt(line, 0) != keyword)
        return false;
    if (line.words.size() != 1 + values)
        throw std::runtime_error(fmt::format("'{}' takes {} value(s)", keyword, values));
    return true;
}

void setUp(Voice& voice, std::span<const Word> settings) {
    for (const Word& word : settings) {
        // "level=0.5" splits into "level" and "0.5". A word without "=" is all name; min then
        // keeps substr within the word and yields an empty value, where an out_of_range would slip
        // past blame, which catches only runtime errors.
        const std::string name = word.text.substr(0, word.text.find('='));
        const std::string value = word.text.substr(std::min(name.size() + 1, word.text.size()));
        if (name == "pitch")
            voice.pitch = parsePitch(value);
        else if (!assign(voice, voiceSettings, name, value))
            throw std::runtime_error(fmt::format("a voice has no setting '{}'", name));
    }
}

template <class Value>
using Names = std::map<std::string, Value>;

template <class Value>
void define(Names<Value>& names, const std::string& name, Value value) {
    if (!names.emplace(name, std::move(value)).second)
        throw std::runtime_error(fmt::format("'{}' is already defined", name));
}

template <class Value>
const Value& lookUp(const Names<Value>& names, const std::string& name) {
    if (!names.contains(name))
        throw std::runtime_error(fmt::format("'{}' is not defined above", name));
    return names.at(name);
}

struct Part {
    Names<Staff> staves;
    int bars = 0;
};

class Parser {
public:
    Score parse(const std::vector<Statement>& lines) {
        for (const Statement& line : lines)
            blame(line, [&] { read(line); });
        return std::move(score);
    }

private:
    void read(const Statement& line) {
        const std::string& keyword = wordAt(line, 0);
        if (keyword == "voice")
            return addVoice(line);
        if (isStatement(line, "part", 1))
            return addPart(line);

        expectNoBody(line);
        // A setting with more or fewer than one value is given an empty text, which assign refuses
        // as a number; only an unknown keyword makes it return false.
        if (keyword == "play")
            play(line);
        else if (isStatement(line, "file", 1))
            score.file = wordAt(line, 1);
        else if (isStatement(line, "loop", 0))
            score.loops = true;
        else if (!assign(score, scoreSettings, keyword, line.words.size() == 2 ? wordAt(line, 1) : ""))
            throw std::runtime_error(fmt::format("unknown statement '{}'", keyword));
        // Loudness has a default, so readScore tells by this place whether the score has set it.
        if (keyword == "loudness")
            score.loudnessPlace = line.place;
    }

    void addVoice(const Statement& line) {
        Voice voice{.wave = parseWave(wordAt(line, 2))};
        setUp(voice, std::span(line.words).subspan(3));
        for (const Statement& more : line.body) {
            expectNoBody(more);
            blame(more, [&] { setUp(voice, more.words); });
        }
        // The size before push_back is the index that the new voice gets. A duplicate name throws
        // before the voice is added.
        define(voices, wordAt(line, 1), score.voices.size());
        score.voices.push_back(voice);
    }

    void addPart(const Statement& line) {
        if (line.body.empty())
            throw std::runtime_error("a part needs bars indented under it");
        Part part;
        for (const Statement& row : line.body)
            blame(row, [&] { addBars(part, row); });
        // A staff of one bar repeats. Any other difference in length is a bar left out or written twice.
        for (const auto& [name, staff] : part.staves)
            if (staff.bars() != 1 && staff.bars() != part.bars)
                throw std::runtime_error(
                    fmt::format("'{}' has {} bars in a part of {}", name, staff.bars(), part.bars));
        define(parts, wordAt(line, 1), std::move(part));
    }

    void addBars(Part& part, const Statement& row) const {
        expectNoBody(row);
        const std::size_t voice = lookUp(voices, wordAt(row, 0));
        // Only a voice's first row in a part makes its staff; further rows of the same voice are
        // appended to it.
        Staff& staff = part.staves.try_emplace(wordAt(row, 0), voice, score.voices[voice].pitch).first->second;
        staff.append(std::span(row.words).subspan(1));
        part.bars = std::max(part.bars, staff.bars());
    }

    void play(const Statement& line) {
        // The first part sets the length and the others sound along with it. With 8 bars first, a
        // part of 4 or 2 fits, but one of 3 leaves a remainder and throws.
        const int bars = lookUp(parts, wordAt(line, 1)).bars;
        for (const Word& name : std::span(line.words).subspan(1)) {
            const Part& part = lookUp(parts, name.text);
            if (bars % part.bars != 0)
                throw std::runtime_error(
                    fmt::format("the {} bars of '{}' do not go into {}", part.bars, name.text, bars));
            for (const auto& [voice, staff] : part.staves)
                staff.playInto(score, bars);
        }
        // Moves on only after every part is in, so all parts of one line see the same start.
        score.beats += bars * beatsPerBar;
    }

    Score score;
    Names<std::size_t> voices;
    Names<Part> parts;
};

/// Of the words alone, so that comments and spacing may change without a new recording.
uLong checksum(const std::vector<Statement>& block, uLong sum = 0) {
    for (const Statement& statement : block) {
        std::string line;
        // The blank after each word keeps "ab c" apart from "a bc". The running sum goes through a
        // line, then the lines under it, then the next line, so their order counts too.
        for (const Word& word : statement.words)
            line += word.text + ' ';
        line += '\n';
        sum = checksum(statement.body, crc32_z(sum, reinterpret_cast<const Bytef*>(line.data()), line.size()));
    }
    return sum;
}

} // namespace

Score readScore(const std::filesystem::path& source) {
    Score score = Parser().parse(readSource(source));
    // No single line is at fault for something left out, so the error points to the first.
    if (score.file.empty() || score.loudnessPlace.empty() || score.notes.empty())
        throw SourceError(source.string() + ":1", "a score needs a 'file', a 'loudness' and notes to 'play'");
    return score;
}

std::vector<Asset> bakeScore(const std::filesystem::path& source, const std::filesystem::path&) {
    const Score score = readScore(source);
    const Audio audio = mixDown(score);
    // A peak of 1 is 0 dB and gives an excess of 2, which throws; 0.5 is about -6 dB and passes.
    // Silence gives minus infinity and passes too.
    if (const double excess = 20 * std::log10(peak(audio)) - ceilingDecibels; excess > 0)
        throw SourceError(score.loudnessPlace, fmt::format("the sound would clip: it is {:.1f} dB too loud", excess));
    // The same stamp goes to the encoder and into the asset, and follows from the words of the
    // source.
    const std::string stamp = fmt::format("score {:08x}", checksum(readSource(source)));
    return {{score.file, Recording{encodeMp3(audio, stamp), stamp}}};
}

} // namespace bake::sound
