// The statistics against the worst: a kill at any moment of a save, a full disk, a folder that cannot be written.
#include "game/statistics.hpp"
#include "player/player.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <random>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace player {
namespace {

using game::Count;
using nlohmann::json;
namespace fs = std::filesystem;

/// A table that tells by itself whether it is whole: every value follows from the distance.
json tableOf(Count distance) {
    return {{"lastDistance", distance}, {"highscore", distance}, {"pennycount", 3 * distance}, {"nuggets", 0}};
}

/// Says on `started` when its first save is done, so that a kill finds it at work however slow the machine is.
[[noreturn]] void saveForever(Player& player, Count from, int started) {
    // Read first, as a game does: a save adds to the file what this game added since its read, and each child is a
    // game of its own.
    game::Statistics statistics(player.app);
    statistics.loadOrCreate();
    for (Count distance = from;; ++distance) {
        player.state.distanceval = player.state.highscore = distance;
        player.state.pennycount = 3 * distance;
        statistics.save();
        if (distance == from && ::write(started, "s", 1) != 1)
            ::_exit(1);
    }
}

TEST(Saving, AKillAtAnyMomentOfASaveLeavesTheOldTableOrTheNew) {
    Player player;
    game::Statistics(player.app).save();
    std::mt19937 random(2017);
    Count last = 0;
    constexpr int kills = 200;
    for (int kill = 0; kill < kills; ++kill) {
        std::array<int, 2> started{};
        ASSERT_EQ(::pipe(started.data()), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            saveForever(player, last + 1, started[1]);
        ::close(started[1]);
        char said = 0;
        const bool hasStarted = ::read(started[0], &said, 1) == 1;
        ::close(started[0]);
        // Anywhere in the saves that follow the first.
        ::usleep(std::uniform_int_distribution(0, 20'000)(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(hasStarted && WIFSIGNALED(status));

        const json saved = player.savedStatistics();
        const Count distance = saved.value("lastDistance", Count{-1});
        ASSERT_EQ(saved, tableOf(distance)) << "after kill " << kill;
        ASSERT_GT(distance, last);
        last = distance;
    }

    int leftBehind = 0;
    for (const auto& entry : fs::directory_iterator(player.host.device.info.data))
        leftBehind += entry.path().extension() == ".tmp";
    game::Statistics(player.app).save();
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(player.host.device.info.data))
        files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{player.globals.fileTable})
        << "the next save clears what " << leftBehind << " killed saves left behind";
}

struct Hindrance {
    const char* name;
    std::function<void(const fs::path& data, const fs::path& file)> apply;
    const char* told = "Could not save";
};

/// Permissions do not stop the superuser, so give that up.
void beSomeoneElse() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        std::_Exit(8);
}

const Hindrance hindrances[] = {
    {"a full disk",
     [](const fs::path&, const fs::path&) {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit none{0, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &none);
     }},
    {"an unwritable folder",
     [](const fs::path& data, const fs::path&) {
         using fs::perms;
         fs::permissions(data, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec |
                                   perms::others_read | perms::others_exec);
         beSomeoneElse();
     }},
    {"an unreadable statistics file in a folder open to all",
     [](const fs::path& data, const fs::path& file) {
         fs::permissions(data, fs::perms::all);
         fs::permissions(file, fs::perms::none);
         beSomeoneElse();
     },
     "Could not read"},
};

/// In a child that cannot save: the player is told once, and plays on with what he earns. Exits with 0 if all went so,
/// else with 1 if he was not told, 2 if there were not two failed saves, 4 after an unhandled error, 8 if the menu
/// shows other counts than the last game over.
[[noreturn]] void playWithout(const Hindrance& hindrance, Player& player) {
    hindrance.apply(player.host.device.info.data, player.host.device.info.data / player.globals.fileTable);
    player.state.pennycount += 1000;
    player.tap("retry");
    player.waitUntil([&] { return player.host.dialog(); });
    const bool wasTold = player.host.dialog()->title == hindrance.told;
    player.answer(1);
    player.runToGameOver();
    player.tap("retry");
    player.waitUntil([&] { return player.globals.playerRunning; });
    player.runToGameOver();
    const bool toldOnce = std::ranges::count_if(player.host.console, [](const std::string& line) {
                              return line.starts_with("Could not save");
                          }) >= 2;
    const game::State earned = player.state;
    player.tap("mainmenu");
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    const bool keptEarnings = player.state.pennycount == earned.pennycount &&
                              player.state.highscore == earned.highscore &&
                              player.state.distanceval == earned.distanceval;
    std::_Exit((wasTold ? 0 : 1) | (toldOnce ? 0 : 2) | (player.app.stage.errors.count() == 0 ? 0 : 4) |
               (keptEarnings ? 0 : 8));
}

TEST(Saving, WhatCannotBeSavedLosesNothingSavedBeforeAndTheGameGoesOn) {
    for (const Hindrance& hindrance : hindrances) {
        SCOPED_TRACE(hindrance.name);
        const stage::TemporaryFolder data;
        Player player({.data = data.path});
        player.startRun();
        player.runToGameOver();
        const json before = player.savedStatistics();
        ASSERT_GT(before["highscore"], 0);

        EXPECT_EXIT(playWithout(hindrance, player), testing::ExitedWithCode(0), "");
        fs::permissions(data.path, fs::perms::owner_all);
        fs::permissions(data.path / player.globals.fileTable, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(player.savedStatistics(), before) << "nothing was written over it";

        player.state.pennycount += 1000;
        player.tap("retry");
        player.waitUntil([&] { return player.globals.playerRunning; });
        player.runToGameOver();
        EXPECT_EQ(player.savedStatistics()["pennycount"], player.state.pennycount) << "it saves again";
    }
}

TEST(Saving, AFileNestedTooDeepToWriteBackIsKeptAsideAndThePlayerIsToldWhere) {
    Player player;
    const fs::path file = player.host.device.info.data / player.globals.fileTable;
    constexpr std::size_t depth = 1'000'000;
    std::ofstream(file) << R"({"highscore": 7, "deep": )" << std::string(depth, '[') << std::string(depth, ']') << '}';

    player.answer(1);
    player.waitUntil([&] { return player.host.dialog(); });
    EXPECT_EQ(player.host.dialog()->title, "Saved progress damaged");
    EXPECT_THAT(player.host.dialog()->message, testing::HasSubstr("kept as " + file.string() + ".damaged"));
    player.answer(1);
    player.waitUntil([&] { return player.scene() == game::scene::mainmenu; });
    EXPECT_FALSE(player.host.dialog()) << "told once";
    player.startRun();
    player.runToGameOver();
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
    EXPECT_EQ(player.savedStatistics()["highscore"], player.state.distanceval);
}

} // namespace
} // namespace player
