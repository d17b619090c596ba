/*
 * Turns a command line into one `Options` and hands it to the program's `run`, turning what goes
 * wrong on the way into a message and an exit status. The options start as a copy of the program's
 * defaults, and parsing overwrites only those that were given. Screen, language and seed pass
 * through small readers that throw CLI11's own `ValidationError`, so a bad value is reported in
 * the same way as a misspelt option.
 */
#include "host/options.hpp"

#include "game/welcome.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <sstream>

namespace host {
namespace {

constexpr int smallestSide = 120, largestSide = 4096;

void readScreen(const std::string& text, Options& options) {
    std::istringstream stream(text);
    int width = 0, height = 0;
    char times = 0;
    stream >> width >> times >> height;
    // `eof` demands that the height ends the text: "480x800" is read to its end, while "480x800p"
    // leaves a letter over and is refused. A missing part makes the stream fail instead.
    if (!stream || !stream.eof() || times != 'x' || std::min(width, height) < smallestSide ||
        std::max(width, height) > largestSide)
        throw CLI::ValidationError("--screen", "'" + text + "' is not a size like 480x800, with sides from " +
                                                   std::to_string(smallestSide) + " to " + std::to_string(largestSide));
    // The shorter side becomes the width, so "800x480" gives the same upright screen as "480x800".
    options.pixelWidth = std::min(width, height);
    options.pixelHeight = std::max(width, height);
}

std::int64_t readSeed(const std::string& text) {
    // Up to 2^53, every whole number also has an exact double.
    constexpr std::int64_t largestSeed = std::int64_t{1} << 53;
    std::int64_t seed = -1;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seed);
    // An empty text or one too large for 64 bits sets `error`; "12a" stops before `end`. "-5" is
    // parsed whole, and fails only for being below 0.
    if (error != std::errc() || stop != end || seed < 0 || seed > largestSeed)
        throw CLI::ValidationError("--seed", "the seed must be a whole number from 0 to " +
                                                 std::to_string(largestSeed) + ", not '" + text + "'");
    return seed;
}

/// A language as a phone gives it: two letters, of either case.
std::string readLanguage(const std::string& text) {
    // The size counts bytes, so a single accented letter in UTF-8 can pass as two; its bytes lie
    // outside both ranges and are refused here.
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.size() != 2 || !std::ranges::all_of(text, isLetter))
        throw CLI::ValidationError("--language", "'" + text + "' is not a two-letter code like en or de");
    std::string code = text;
    // Only letters get this far, so whatever is not above 'Z' is a capital: 'D' is 68, and 32 more
    // makes it 'd'.
    for (char& c : code)
        if (c <= 'Z')
            c = static_cast<char>(c + ('a' - 'A'));
    return code;
}

} // namespace

int runProgram(const Program& program, int argc, const char* const* argv,
               const std::function<void(const Options&)>& run) {
    Options options = program.defaults;
    CLI::App line(program.description, program.name);
    line.footer(program.footer);
    line.add_option_function<std::string>(
            "--screen", [&](const std::string& text) { readScreen(text, options); },
            "The screen's pixels, held upright (default: 480x800)")
        ->option_text("WxH");
    // Kept so that, after parsing, `count` can tell a language that was asked for from the default
    // one.
    const CLI::Option* language =
        line.add_option_function<std::string>(
                "--language", [&](const std::string& text) { options.language = readLanguage(text); },
                "A two-letter code; where the game has no text in it, it speaks English (default: " + options.language +
                    ")")
            ->option_text("CODE");
    line.add_option_function<std::string>(
            "--seed", [&](const std::string& text) { options.seed = readSeed(text); },
            "One seed and one input always give the same game")
        ->option_text("N");
    line.add_option("--data", options.data, "Where saved files go")->option_text("DIR");
    line.add_option("--assets", options.assets, "Where the pictures, sounds and maps are")
        ->check(CLI::ExistingDirectory)
        ->option_text("DIR");
    line.add_flag("--offline", options.offline, "Makes advertising and game services fail, as without a network");
    // `value` is a reference, so parsing writes straight into the caller's string, although
    // `program` is const.
    for (const Program::Extra& extra : program.extras)
        line.add_option(extra.name, extra.value, extra.help)->option_text(extra.valueName);

    try {
        line.parse(argc, argv);
        // A phone in such a language gets English, and says nothing; here the language was asked for.
        if (language->count() != 0 && !game::hasTextIn(options.language))
            std::cerr << program.name << ": the game has no text in '" << options.language << "', and speaks English\n";
        run(options);
        return 0;
    } catch (const CLI::Success& request) {
        // `Success`, thrown for --help, is itself a `ParseError`, and that a `std::exception`: the
        // handlers must stay in this order, or help would be reported as a failure.
        return line.exit(request);
    } catch (const CLI::ParseError& error) {
        std::cerr << program.name << ": " << error.what() << " (see --help)\n";
    } catch (const std::exception& error) {
        std::cerr << program.name << ": " << error.what() << '\n' << std::flush;
        // Only exceptions other than CLI11's parse errors get here, so a mistyped option is told
        // on standard error alone.
        if (program.showError)
            program.showError(error.what());
    }
    return 1;
}

} // namespace host
