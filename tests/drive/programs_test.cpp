/*
 * Runs the built programs as separate processes and checks their exit status, standard output and
 * console text. The fixture gives a test its own temporary folder; `run` starts a program there
 * through the shell, feeds it `input` and leaves the results in `out` and `err`, which the next
 * call overwrites. Tests of faulty assets copy the asset folder there, spoil one file and point
 * the driver at the copy with --assets. A fault is expected to end the program with status 1 and a
 * message that names its cause.
 */
#include "stage/resources.hpp"
#include "support/fake_device.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::MatchesRegex;

/// Runs the programs themselves, from a folder of their own and without a display.
struct Programs : testing::Test {
    /// A program that hangs is stopped after five minutes, and fails.
    int run(const std::string& program, const std::string& arguments, std::string_view input = "",
            std::string_view videoDriver = "x11") {
        folder.write("in", input);
        // The folder and the program are quoted, but the arguments are not, so that the shell
        // splits them into words; an argument with a space inside would come apart. An empty
        // `videoDriver` still sets the variable, to nothing.
        const int status = std::system(fmt::format("cd '{}' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER={} "
                                                   "timeout 300 '{}' {} <in >out 2>err",
                                                   folder.path.string(), videoDriver, program, arguments)
                                           .c_str());
        out = stage::readFile(folder.path / "out").value();
        err = stage::readFile(folder.path / "err").value();
        // `timeout` exits with 124 when it has to stop the program, and a shell that did not exit
        // normally gives -1. Neither can pass for the 0 or 1 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    support::TempFolder folder;
    std::string out, err;
};

TEST_F(Programs, TheDriverAnswersEachLineAndKeepsTheConsoleApart) {
    // The first line is a byte that is not valid UTF-8: it must be refused without ending the
    // program. The second lacks its line break and is still answered.
    EXPECT_EQ(run(TOBREL_DRIVE, "--screen 540x960 --language de --seed 7 --offline", "\xff\nstep 1"), 0);
    // The pattern must match the whole output, and [^\n]* cannot cross a line, so exactly two
    // lines are allowed. At three pixels to the unit, 540 x 960 becomes 180 x 320.
    EXPECT_THAT(out, MatchesRegex("\\{\"ok\":false[^\n]*\n\\{\"ok\":true[^\n]*\\[180,320\\][^\n]*Hallo![^\n]*\n"));
    EXPECT_THAT(err, HasSubstr("540 x 960"));
}

TEST_F(Programs, AMapThatCannotBeBuiltIsNamedWithStatusOne) {
    folder.write("bad.json", R"({"width": 0})");
    // With the test's folder as the asset folder, bad.json is found at its root. The map is
    // refused before the waiting "state" is answered, so `out` stays empty.
    EXPECT_EQ(run(TOBREL_DRIVE, "--assets . --map bad.json", "state"), 1);
    EXPECT_THAT(err, HasSubstr("Map 'bad.json': \"width\""));
    EXPECT_EQ(out, "");
}

TEST_F(Programs, HelpNeedsNoDisplay) {
    EXPECT_EQ(run(TOBREL, "--help"), 0);
    EXPECT_THAT(out, HasSubstr("--screen"));
}

TEST_F(Programs, ABadOptionOrNoDisplayGivesOneLineAndStatusOne) {
    // The second text of a pair goes into a regular expression as it stands, so one with special
    // characters would need escaping. The last pair has sound options, and so gets as far as the
    // missing display.
    for (const auto& [arguments, named] : {std::pair{"--fly", "--fly"},
                                           {"--screen 480", "--screen"},
                                           {"--screen 480x800x2", "--screen"},
                                           {"--screen 0x800", "--screen"},
                                           {"--seed many", "--seed: the seed must be a whole number"},
                                           {"--seed 1.5", "--seed: the seed must be a whole number"},
                                           {"--seed -1", "--seed: the seed must be a whole number"},
                                           {"--language deu", "--language: 'deu' is not a two-letter code"},
                                           {"--language 1", "--language: '1'"},
                                           {"--language d", "--language: 'd'"},
                                           {"--assets nowhere", "nowhere"},
                                           {"--data .", "display"}}) {
        EXPECT_EQ(run(TOBREL, arguments), 1) << arguments;
        // The match covers the whole of `err`, so a second line of output would fail the test.
        EXPECT_THAT(err, MatchesRegex(fmt::format("tobrel: [^\n]*{}[^\n]*\n", named)));
    }
    // An empty choice of driver must not let SDL fall back on one that shows nothing.
    EXPECT_EQ(run(TOBREL, "--data .", "", ""), 1);
    EXPECT_THAT(err, HasSubstr("no display"));
}

TEST_F(Programs, ALanguageIsTakenInEitherCaseAndOneWithoutTextSpeaksEnglishSayingSoOnce) {
    constexpr std::string_view said = "tobrel-drive: the game has no text in ";
    for (const auto& [code, title, isSaid] :
         {std::tuple{"DE", "Hallo!", false}, {"Fr", "Bonjour!", false}, {"it", "Hello!", true}}) {
        EXPECT_EQ(run(TOBREL_DRIVE, fmt::format("--language {} --offline", code), "step 1\nstep 1"), 0) << code;
        EXPECT_THAT(out, HasSubstr(fmt::format("\"title\":\"{}\"", title))) << code;
        const auto first = err.find(said);
        EXPECT_EQ(first != std::string::npos, isSaid) << code;
        // If nothing was found, `first` is npos and first + 1 wraps round to 0, so this searches
        // the whole text again and also finds nothing. Otherwise it looks for a second notice
        // after the first.
        EXPECT_EQ(err.find(said, first + 1), std::string::npos) << code;
    }
    // `err` still holds the output of the loop's last run, so "it" has to stay the last row.
    EXPECT_THAT(err, HasSubstr("the game has no text in 'it', and speaks English\n"));
}

TEST_F(Programs, AMissingOrBrokenAssetOrOneThatIsNoFileIsNamedWithStatusOne) {
    // What only the menu or the level loads is only reached there.
    constexpr const char* atLaunch = "state";
    // A step stops at a dialog, so the alert is met in the first frame and answered before the
    // long steps. They give the menu, and then the level, time to load.
    constexpr const char* inPlay = "step 1\nanswer 1\nstep 900\ngoto levels.level_1\nstep 300\nstate";
    const std::pair<const char*, const char*> assets[] = {
        {"images/startscreen.png", atLaunch}, {"sounds/Click.mp3", atLaunch}, {"BitmapFont/font_1.png", inPlay},
        {"settings.json", atLaunch},          {"feedparticle.json", inPlay},  {"maps/map_level_1.json", inPlay},
    };
    // In its place: nothing, a file cut short, or what is no file at all, such as a pipe that would hold an open for
    // good: `run` would fail on that.
    std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> faults{
        {"missing", [](const fs::path& file) { fs::remove(file); }},
        {"cut short", [](const fs::path& file) { fs::resize_file(file, 100); }}};
    // The lambda copies `what`, since it runs long after this loop's variable is gone.
    for (const support::NotAFile what : support::notFiles)
        faults.emplace_back(fmt::format("no file ({})", static_cast<int>(what)),
                            [what](const fs::path& file) { support::putInPlace(file, what); });
    for (const auto& [file, script] : assets)
        for (const auto& [fault, make] : faults) {
            const fs::path copy = folder.path / "assets";
            // A fresh copy for each pair of file and fault: the last fault must not linger, and
            // copying over existing files would throw. On the first round there is nothing to
            // remove, which is no error.
            fs::remove_all(copy);
            fs::copy(TOBREL_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
            make(copy / file);
            EXPECT_EQ(run(TOBREL_DRIVE, "--assets assets", script), 1) << file << " " << fault;
            EXPECT_THAT(err, HasSubstr(file));
            // This compares pointers, not texts, which is enough because the table holds these
            // same two constants. A fault at launch comes before the first answer; in play,
            // earlier lines have been answered already, so `out` is not checked.
            if (script == atLaunch) {
                EXPECT_EQ(out, "");
            }
        }
}

TEST_F(Programs, APictureOrASoundThatClaimsTooMuchIsNamedWithStatusOne) {
    const fs::path copy = folder.path / "assets";
    fs::copy(TOBREL_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
    std::string picture = stage::readFile(copy / "images/startscreen.png").value();
    // Big-endian, 0xEA60 is 234 * 256 + 96 = 60000. The bytes are listed singly because a string
    // built from a plain literal would end at the first zero.
    const std::string sixtyThousand{0, 0, '\xea', '\x60'}; // as the header's width and height
    // A PNG starts with a signature of 8 bytes, then the first chunk's length and type of 4 bytes
    // each, so the width stands at 16 and the height 4 bytes later.
    constexpr std::size_t widthAt = 16, heightAt = 20;
    for (const std::size_t at : {widthAt, heightAt})
        picture.replace(at, sixtyThousand.size(), sixtyThousand);

    const std::string files[][3] = {
        {"images/startscreen.png", picture, "is larger than any picture of the game: 60000 x 60000"},
        {"sounds/Click.mp3", support::silentMp3(240s), "is longer than any sound of the game: 240.0 s"},
    };
    for (const auto& [file, contents, reason] : files) {
        // The sound file is put in place only after the picture is whole again; otherwise the
        // second run could fail on the picture.
        const std::string original = stage::readFile(copy / file).value();
        folder.write("assets/" + file, contents);
        EXPECT_EQ(run(TOBREL_DRIVE, "--assets assets", "state"), 1) << file;
        EXPECT_THAT(err, HasSubstr(std::string(file).append(": ").append(reason)));
        folder.write("assets/" + file, original);
    }
}

TEST_F(Programs, AMapsPictureIsNotFoundOnlyWhereNothingIsThereAndOtherwiseSaysWhatStandsThere) {
    const fs::path copy = folder.path / "assets";
    fs::copy(TOBREL_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
    // The smallest map with an image layer; its picture, sky.png, does not exist until a case
    // below puts something there.
    folder.write("assets/maps/sky.json",
                 R"({"width": 1, "height": 1, "tilewidth": 16, "tileheight": 16,
                     "layers": [{"type": "imagelayer", "name": "sky", "image": "sky.png"}]})");
    const std::string tileset = "Map 'maps/map_level_1.json': tileset 1: Tileset image (\"maps/map_level_1.png\") ";
    const std::string layer = "Map 'maps/sky.json': layer \"sky\": Layer image (\"maps/sky.png\") ";
    const std::function<void(const fs::path&)> cutShort = [](const fs::path& file) { fs::resize_file(file, 100); };
    // Turns a kind of non-file into a function with the same signature as the other faults. `what`
    // is captured by value because the returned function outlives this call.
    const auto notAFile = [](support::NotAFile what) {
        return [what](const fs::path& file) { support::putInPlace(file, what); };
    };
    const std::tuple<const char*, std::string, std::function<void(const fs::path&)>, std::string> cases[] = {
        {"map_level_1", "missing", [](const fs::path& file) { fs::remove(file); }, tileset + "not found."},
        {"map_level_1", "a link that leads nowhere",
         [](const fs::path& file) {
             // The picture has to go first, as a link cannot be created over an existing file. The
             // link itself exists, but its target does not, and that counts as not found.
             fs::remove(file);
             fs::create_symlink("nowhere.png", file);
         },
         tileset + "not found."},
        {"map_level_1", "cut short", cutShort, tileset + "is not a whole PNG picture"},
        {"map_level_1", "a folder", notAFile(support::NotAFile::folder), tileset + "cannot be read: Is a directory"},
        {"map_level_1", "a pipe", notAFile(support::NotAFile::pipe),
         tileset + "cannot be read: it is a named pipe, not a file"},
        {"map_level_1", "a device", notAFile(support::NotAFile::device),
         tileset + "cannot be read: it is a device, not a file"},
        {"sky", "missing", [](const fs::path&) {}, layer + "not found."},
        {"sky", "a folder", notAFile(support::NotAFile::folder), layer + "cannot be read: Is a directory"},
    };
    const std::string original = stage::readFile(copy / "maps/map_level_1.png").value();
    for (const auto& [map, fault, make, said] : cases) {
        const fs::path picture = copy / "maps" / (std::string(map) + ".png");
        make(picture);
        EXPECT_EQ(run(TOBREL_DRIVE, fmt::format("--assets assets --map maps/{}.json", map), "state"), 1) << fault;
        // The added line break pins the end of the message: nothing may follow the reason.
        EXPECT_THAT(err, HasSubstr(said + "\n")) << map << ": " << fault;
        // A folder may stand here by now, so a plain remove might not do; a link is removed
        // without following it. The tileset's picture is then written back for the next case,
        // while sky.png simply goes.
        fs::remove_all(picture);
        if (std::string_view(map) == "map_level_1")
            folder.write("assets/maps/map_level_1.png", original);
    }
}

} // namespace
