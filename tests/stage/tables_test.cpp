/*
 * Runs real saves and loads of JSON tables in a temporary folder and checks three things after
 * each: what stands on disk, what a load gives back, and what was told on the console and in
 * alerts. Trouble is made by planting files, links and folders, by forking processes that die or
 * hold locks, or by handing Tables its own lockFile and writeFile. A second Tables on the same
 * folder plays another game, or reads the disk without anything that the first one holds in
 * memory. The last tests turn to the readers of whole files, with their size bounds and their
 * refusal of sparse text.
 */
#include "stage/errors.hpp"
#include "stage/resources.hpp"
#include "stage/tables.hpp"
#include "support/fake_device.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <set>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace stage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A game on a folder that others save in too, adding to a count: what it added since its last load or save is added
/// anew to what stands.
bool add(Tables& tables, int count) {
    // The second argument is what a later load gives if the save fails; on success, what the merge
    // returns is what is written. After a failed add(stopped, 2) further down, a load gives 2 and
    // not a merged sum.
    return tables.save(
        "stats.json", {{"n", count}}, [count](const std::optional<json>& standing, const std::optional<json>& since) {
            // A table that is not there, on disk or from an earlier load or save, counts as 0, so
            // the first add to an empty folder writes the count itself.
            const auto n = [](const std::optional<json>& table) { return table ? table->value("n", 0) : 0; };
            return json{{"n", n(standing) + count - n(since)}};
        });
}

// The saves folder is not made here: a test either lets the first save make it or plants something
// at its place beforehand.
class SavedTables : public testing::Test {
protected:
    // A folder is listed in no set order, so the names are sorted; lists compared with the result
    // must be in the same byte order.
    static std::vector<std::string> filesIn(const fs::path& place) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(place))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The order of these three matters: tables is built from the other two, and as the last member
    // it is destroyed before the folder and the system that it was given.
    support::TempFolder folder;
    support::FakeSystem system;
    Tables tables{folder.path / "saves", system};
};

TEST_F(SavedTables, AreKeptAsPlainJsonObjects) {
    EXPECT_EQ(tables.load("stats.json"), std::nullopt);
    const json table = {{"best", 900}, {"name", "Tobrel"}, {"runs", {1, 2, 3}}};
    ASSERT_TRUE(tables.save("stats.json", table));
    EXPECT_EQ(json::parse(readFile(folder.path / "saves" / "stats.json").value()), table);
    EXPECT_EQ(tables.load("stats.json"), table);
    // An empty object is a table like any other, and a load must tell it from a file that is not
    // there, which gives nullopt.
    ASSERT_TRUE(tables.save("stats.json", json::object()));
    EXPECT_EQ(tables.load("stats.json"), json::object());
    EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre("stats.json"));
    EXPECT_TRUE(system.console.empty());
    EXPECT_TRUE(system.alerts.empty()) << "a file not there yet is no damage";
}

TEST_F(SavedTables, AFileThatIsNoTableIsKeptAsideAndCountsAsNoneAndThePlayerIsToldWhere) {
    // Well-formed JSON that fails by size alone: the padding takes the whole limit, and the 15
    // characters around it go over.
    const std::string huge = R"({"padding": ")" + std::string(Tables::largestTable, 'x') + "\"}";
    // Some of these do not parse, while "null", "12", "[1, 2]" and the quoted text are good JSON
    // but no objects. The text with a zero byte needs its length of 3 given, or the string would
    // end at that byte.
    const std::string texts[] = {"",
                                 "{\"best\": 9",
                                 "[1, 2]",
                                 "null",
                                 "12",
                                 "\"text\"",
                                 std::string("{\0}", 3),
                                 huge,
                                 R"({"best": 1500, "pennies": 5000,})",
                                 "<<<<<<< ours\n{\"pennies\": 5000}\n=======\n{\"pennies\": 4900}\n>>>>>>> theirs\n"};
    const fs::path file = folder.path / "saves" / "stats.json";
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        folder.write("saves/stats.json", texts[i]);
        // The text is cut to 40 characters because one of them is as long as the largest table,
        // which would flood a failure message.
        EXPECT_EQ(tables.load("stats.json"), std::nullopt) << texts[i].substr(0, 40);
        EXPECT_FALSE(fs::exists(file));
        // The files kept aside pile up through the loop, so each needs a name that is still free:
        // i = 0 gives "stats.json.damaged", i = 1 gives "stats.json.damaged-2". Reading each one
        // back shows that it holds its own text.
        const std::string aside = i == 0 ? "stats.json.damaged" : "stats.json.damaged-" + std::to_string(i + 1);
        EXPECT_EQ(readFile(file.parent_path() / aside), texts[i]);
        ASSERT_EQ(system.console.size(), i + 1);
        EXPECT_THAT(system.console.back(), HasSubstr(aside));
        ASSERT_EQ(system.alerts.size(), i + 1) << "once for each file kept aside";
        EXPECT_EQ(system.alerts.back().title, "Saved progress damaged");
        EXPECT_THAT(system.alerts.back().message,
                    AllOf(HasSubstr("saved progress could not be read: " + file.string() + " is damaged"),
                          HasSubstr("kept as " + (file.parent_path() / aside).string()), HasSubstr("starts afresh")));
    }
    EXPECT_EQ(tables.load("stats.json"), std::nullopt);
    EXPECT_EQ(system.alerts.size(), std::size(texts)) << "and no more once it is aside";
}

TEST_F(SavedTables, AFailedWriteKeepsTheOldFileAndTellsThePlayerOnce) {
    // The file's name takes all the room that the file system gives one, and leaves none for a temporary file's.
    const std::string name(255 - std::string(".json").size(), 's');
    const json old = {{"best", 1}};
    // The name is 250 letters and ".json", 255 in all: this file can be made, but one with
    // anything added to its name cannot.
    folder.write("saves/" + name + ".json", old.dump());
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_FALSE(tables.save(name + ".json", {{"best", 2 + attempt}}));
    EXPECT_EQ(json::parse(readFile(folder.path / "saves" / (name + ".json")).value()), old);
    // Both failures reach the console, but only the first of the run becomes an alert.
    EXPECT_EQ(system.console.size(), 2);
    ASSERT_EQ(system.alerts.size(), 1);
    EXPECT_THAT(system.alerts[0].message, HasSubstr("progress is not being kept"));
    EXPECT_THAT(system.alerts[0].message, HasSubstr("What was saved before is safe."));
    EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre(name + ".json"));
}

TEST_F(SavedTables, WhatCouldNotBeSavedIsWhatLaterLoadsGiveUntilASaveSucceeds) {
    // A file where the folder should be: nothing can be saved, and nothing was before.
    folder.write("saves", "");
    const json earned = {{"best", 60}, {"pennies", 10}};
    EXPECT_FALSE(tables.save("stats.json", earned));
    // The folder still cannot be used, so this table can only come from memory. It is held by
    // name: other.json, never saved, stays nullopt.
    EXPECT_EQ(tables.load("stats.json"), earned);
    EXPECT_EQ(tables.load("other.json"), std::nullopt);
    ASSERT_EQ(system.alerts.size(), 1);
    EXPECT_THAT(system.alerts[0].message, HasSubstr("progress is not being kept"));
    // Nothing was on disk before, so the alert must not reassure the player about an earlier save,
    // as it does when an old file stands.
    EXPECT_THAT(system.alerts[0].message, Not(HasSubstr("saved before")));

    fs::remove(folder.path / "saves");
    const json more = {{"best", 61}, {"pennies", 12}};
    ASSERT_TRUE(tables.save("stats.json", more));
    // Written behind the back of tables, with a value unlike the 61 just saved, so that the load
    // shows whether it came from the file or from memory.
    folder.write("saves/stats.json", R"({"best": 1})");
    EXPECT_EQ(tables.load("stats.json"), json({{"best", 1}})) << "after a save, the file is read again";

    // Once a save has succeeded, the next failure is told again, and only that one.
    fs::remove_all(folder.path / "saves");
    folder.write("saves", "");
    // Two failures under two names add one alert to the earlier one, so the telling is counted per
    // run of failures and not per file.
    EXPECT_FALSE(tables.save("stats.json", more));
    EXPECT_FALSE(tables.save("other.json", more));
    ASSERT_EQ(system.alerts.size(), 2);
    EXPECT_THAT(system.alerts[1].message, HasSubstr("progress is not being kept"));
}

TEST_F(SavedTables, WhatALoadAcceptsASaveWritesSoThatALoadAcceptsItAgain) {
    // Fills a list up to a size without going over it. The 3 is the comma before the next item and
    // the two closing brackets. For "1" and 16 bytes: the start is 12 characters, 12 + 1 + 3 is
    // 16, so one more item fits, and the result {"items": [1,1]} is 16 long.
    const auto filled = [](const std::string& item, std::size_t bytes) {
        std::string text = R"({"items": [)" + item;
        while (text.size() + item.size() + 3 <= bytes)
            text += ',' + item;
        return text + "]}";
    };
    // The object itself is the first level, so a depth of 3 gives two lists: {"deep": [[7]]}.
    const auto nested = [](int depth) {
        return R"({"deep": )" + std::string(depth - 1, '[') + "7" + std::string(depth - 1, ']') + "}";
    };
    // The last case reads within the limit but cannot be written within it: 9e14 takes four
    // characters, and the JSON library writes that number out as 900000000000000.0.
    const struct {
        const char* what;
        std::string text;
        bool canBeWritten;
    } cases[] = {
        {"a compact file at the limit, which indentation would double", filled("1", Tables::largestTable), true},
        {"a table nested as deep as a table may be", nested(Tables::deepestTable), true},
        {"numbers that grow when written", filled("9e14", Tables::largestTable), false},
    };
    const fs::path file = folder.path / "saves" / "stats.json";
    for (const auto& [what, text, canBeWritten] : cases) {
        SCOPED_TRACE(what);
        ASSERT_LE(text.size(), Tables::largestTable);
        folder.write("saves/stats.json", text);
        // A new Tables for each case, so that no table held after a failed save can be taken for
        // one read from the file.
        Tables fresh(folder.path / "saves", system);
        const auto table = fresh.load("stats.json");
        ASSERT_TRUE(table);
        EXPECT_EQ(fresh.save("stats.json", *table), canBeWritten);
        EXPECT_LE(fs::file_size(file), Tables::largestTable);
        if (!canBeWritten) {
            EXPECT_EQ(readFile(file), text) << "what cannot be written back leaves the file as it was";
        }
        // Read by yet another Tables, since fresh would answer from memory after the save that
        // failed. For that case the file still has its first text, which gives the same table.
        EXPECT_EQ(Tables(folder.path / "saves", system).load("stats.json"), table);
    }
    EXPECT_EQ(system.alerts.size(), 1) << "a table too large to write is a failed save";

    // One level more than is allowed is refused on both sides: a load counts it as damaged, and a
    // save makes no file.
    folder.write("saves/stats.json", nested(Tables::deepestTable + 1));
    EXPECT_EQ(tables.load("stats.json"), std::nullopt);
    EXPECT_FALSE(tables.save("deep.json", json::parse(nested(Tables::deepestTable + 1))));
    EXPECT_FALSE(fs::exists(folder.path / "saves" / "deep.json"));
}

TEST_F(SavedTables, AFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    // One way to make a file unreadable. The function is called with a path whose folder exists
    // and where nothing stands yet.
    struct Unreadable {
        const char* what;
        std::function<void(const fs::path& file)> make;
    };
    std::vector<Unreadable> cases{
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "x"); }}};
    // The superuser reads any file, whatever its permissions say.
    if (::geteuid() != 0)
        cases.push_back({"a file that its owner may not read", [](const fs::path& file) {
                             // The stream is a temporary that closes at the end of this statement,
                             // so the text is on file before the permissions are taken away.
                             std::ofstream(file) << R"({"best": 90})";
                             fs::permissions(file, fs::perms::none);
                         }});
    for (const Unreadable& unreadable : cases) {
        SCOPED_TRACE(unreadable.what);
        fs::remove_all(folder.path / "saves");
        fs::create_directories(folder.path / "saves");
        const fs::path file = folder.path / "saves" / "stats.json";
        unreadable.make(file);
        const auto before = fs::symlink_status(file);
        // Each case has its own system, so that the single alert expected below is counted for
        // that case alone.
        support::FakeSystem told;
        Tables fresh(folder.path / "saves", told);

        EXPECT_EQ(fresh.load("stats.json"), std::nullopt);
        const json earned = {{"best", 12}};
        EXPECT_FALSE(fresh.save("stats.json", earned));
        EXPECT_EQ(fresh.load("stats.json"), earned) << "what was earned stays, as with a failed save";
        EXPECT_TRUE(fresh.save("other.json", earned));
        // A success elsewhere ends a run of failures, but it must not lift the ban on this name:
        // its file was never read, and saving over it would lose contents that nobody has seen.
        EXPECT_FALSE(fresh.save("stats.json", earned)) << "not even once another save has succeeded";

        EXPECT_EQ(fs::symlink_status(file).type(), before.type());
        EXPECT_EQ(fs::symlink_status(file).permissions(), before.permissions());
        EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre("other.json", "stats.json"));
        ASSERT_EQ(told.alerts.size(), 1);
        // A file that could not be read was not judged, so it must not be called damaged, nor be
        // moved aside as a damaged one is.
        EXPECT_THAT(told.alerts[0].message, AllOf(HasSubstr(file.string() + " cannot be read"),
                                                  HasSubstr("progress is not being kept"), Not(HasSubstr("damaged"))));
        fs::permissions(file, fs::perms::owner_all);
    }
}

TEST_F(SavedTables, AKillAtAnyMomentOfASaveLeavesTheOldTableOrTheNew) {
    // The megabyte of padding makes a save last long enough for a kill to land in the middle of
    // it.
    const json old = {{"version", "old"}}, fresh = {{"version", "new"}, {"padding", std::string(1 << 20, 'x')}};
    const auto before = std::chrono::steady_clock::now();
    // One save is timed without a kill, so that the waits below follow the speed of the machine.
    ASSERT_TRUE(tables.save("stats.json", fresh));
    const auto wholeSave = std::chrono::steady_clock::now() - before;

    int fresher = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        ASSERT_TRUE(tables.save("stats.json", old));
        // The child saves with its own copy of tables, so nothing it holds in memory or tells its
        // system reaches this process; only the folder is shared.
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // The child ends right after its save with _exit, without going on into the rest of
            // the test or clearing the folder that the parent still uses.
            tables.save("stats.json", fresh);
            ::_exit(0);
        }
        // The waits run from none to 3.9 times a whole save: if that takes 10 ms, attempt 5 waits
        // 5 ms and attempt 39 waits 39 ms. Kills so fall before, during and after the write. The
        // child is then waited for, so that it no longer touches the folder when the load begins.
        const auto wait = wholeSave * attempt / 10;
        std::this_thread::sleep_for(wait);
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const auto loaded = tables.load("stats.json");
        ASSERT_TRUE(loaded == old || loaded == fresh) << "killed after " << wait / 1.0s << " s";
        // Counts the saves that got through. Were it to stay 0, the old table would have been
        // found each time and the test would have shown nothing about the moment of replacing.
        fresher += loaded == fresh;
    }
    EXPECT_TRUE(system.console.empty());
    EXPECT_GT(fresher, 0) << "every save was killed too early to tell";

    // What the killed saves left behind goes at the next save.
    ASSERT_TRUE(tables.save("stats.json", old));
    EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre("stats.json"));
}

TEST_F(SavedTables, ASaveWritesThroughNothingPlantedAtItsTemporaryName) {
    // Something put where a save would make its temporary file. isLeftover marks the case that
    // looks like the remains of a killed save, which a save may remove; the others have to stay.
    struct Planted {
        const char* what;
        std::function<void(const fs::path& at, const fs::path& victim)> plant;
        bool isLeftover = false;
    };
    const Planted cases[] = {
        {"a link to a file", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        {"a link to nowhere", [](const fs::path& at, const fs::path&) { fs::create_symlink("nowhere", at); }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a file", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "{}"; }, true},
    };
    const fs::path saves = folder.path / "saves", victim = folder.path / "victim.txt";
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.what);
        fs::remove_all(saves);
        fs::create_directories(saves);
        folder.write("victim.txt", "untouched");
        // This process's own id is in the name, since the save under test runs in this process.
        const fs::path at = saves / fmt::format("stats.json.{}.tmp", ::getpid());
        planted.plant(at, victim);

        const json table = {{"best", 7}};
        ASSERT_TRUE(tables.save("stats.json", table));
        // Had the save opened the planted link for writing, the table would have ended up in this
        // file.
        EXPECT_EQ(readFile(victim), "untouched");
        EXPECT_EQ(fs::symlink_status(saves / "stats.json").type(), fs::file_type::regular);
        EXPECT_EQ(json::parse(readFile(saves / "stats.json").value()), table);
        // The status is that of the link itself, so a link to nowhere still counts as being there.
        EXPECT_EQ(fs::exists(fs::symlink_status(at)), !planted.isLeftover)
            << "only a plain file that no save writes is a leftover to remove";
        ASSERT_TRUE(tables.save("stats.json", table)) << "and it stays in the way";
    }
}

TEST_F(SavedTables, ASaveClearsWhatKilledSavesLeftButNeverTheFileThatASaveStillWrites) {
    // A child that ends at once and is waited for leaves a process id that belongs to no running
    // process, as that of a killed game would.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);

    // Another game, whose process id means nothing here, holds its temporary file locked while it writes it.
    const fs::path saves = folder.path / "saves";
    // It bears the id of the ended process, so only the lock on it can show that it is still being
    // written.
    const std::string writing = fmt::format("stats.json.{}.4.tmp", gone);
    // One pipe tells the test that the writer has its lock; the other keeps the writer alive until
    // the test closes its end.
    int toWriter[2], fromWriter[2];
    ASSERT_EQ(::pipe(toWriter), 0);
    ASSERT_EQ(::pipe(fromWriter), 0);
    fs::create_directories(saves);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int file = ::open((saves / writing).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        char done = 0;
        // The byte is sent only once the lock is held, so the save below cannot come too early.
        // The writer then closes its own copy of the end that the test writes to: while that copy
        // was open, its read would never see the pipe end.
        if (file < 0 || ::flock(file, LOCK_EX) != 0 || ::write(fromWriter[1], "w", 1) != 1)
            ::_exit(1);
        ::close(toWriter[1]);
        (void)!::read(toWriter[0], &done, 1);
        ::_exit(0);
    }
    char started = 0;
    ASSERT_EQ(::read(fromWriter[0], &started, 1), 1);

    // Names that a save could have given: the table, a process id, perhaps a number, and ".tmp". A
    // running process does not protect its file: this process's own id and id 1 are among them. A
    // number of 16 still counts.
    const std::string leftovers[] = {fmt::format("stats.json.{}.tmp", gone), fmt::format("stats.json.{}.3.tmp", gone),
                                     fmt::format("stats.json.{}.tmp", ::getpid()), "stats.json.1.tmp",
                                     "stats.json.1.16.tmp"};
    // Near misses that must stay: another table's file, an id with a letter or a minus sign, a
    // longer ending, and the number 17, one past the last that counts.
    const std::string kept[] = {fmt::format("other.json.{}.tmp", gone), fmt::format("stats.json.{}x.tmp", gone),
                                fmt::format("stats.json.-{}.tmp", gone), fmt::format("stats.json.{}.tmp.old", gone),
                                "stats.json.1.17.tmp"};
    for (const std::string& name : leftovers)
        folder.write("saves/" + name, "{}");
    for (const std::string& name : kept)
        folder.write("saves/" + name, "{}");
    // This folder and the link after it have fitting names, but only plain files are cleared.
    fs::create_directory(saves / fmt::format("stats.json.{}.2.tmp", gone));
    fs::create_symlink("stats.json", saves / "stats.json.1.2.tmp");

    ASSERT_TRUE(tables.save("stats.json", {{"best", 7}}));
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert(expected.end(),
                    {fmt::format("stats.json.{}.2.tmp", gone), "stats.json.1.2.tmp", writing, "stats.json"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(saves), expected);

    // Once that game no longer writes, what it left is cleared too.
    ::close(toWriter[1]);
    // Closing that last writing end lets the writer's read return. It exits, and its lock goes
    // with it.
    int status = 0;
    ::waitpid(writer, &status, 0);
    // A status of 0 shows that the writer really made and locked its file; otherwise it would have
    // left with 1.
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(tables.save("stats.json", {{"best", 8}}));
    expected.erase(std::find(expected.begin(), expected.end(), writing));
    EXPECT_EQ(filesIn(saves), expected);
    for (const int end : {toWriter[0], fromWriter[0], fromWriter[1]})
        ::close(end);
}

TEST_F(SavedTables, AMergingSaveReadsTheFileAnewAndTakesThisGamesChangesFromWhatItLastHeldThere) {
    Tables other(folder.path / "saves", system);
    ASSERT_TRUE(add(tables, 0));
    EXPECT_EQ(other.load("stats.json"), json({{"n", 0}}));
    // The three adds give 5, then 5 + 2 - 0 = 7, then 7 + 6 - 5 = 8. The last takes away 5, what
    // tables itself saved, and not the 7 that stands, so the 2 from the other game is kept.
    ASSERT_TRUE(add(tables, 5));
    ASSERT_TRUE(add(other, 2));
    ASSERT_TRUE(add(tables, 6));
    EXPECT_EQ(Tables(folder.path / "saves", system).load("stats.json"), json({{"n", 8}}));

    // A failed save changes nothing that the next one takes its changes from.
    const json tooLarge = {{"n", 9}, {"padding", std::string(Tables::largestTable, 'x')}};
    EXPECT_FALSE(tables.save("stats.json", tooLarge, [&](const auto&, const auto&) { return json(tooLarge); }));
    EXPECT_EQ(tables.load("stats.json"), tooLarge);
    // 8 stands and tables last saved 6, so this gives 8 + 10 - 6 = 12. Had the failed table with
    // its 9 counted as saved, it would give 9.
    ASSERT_TRUE(add(tables, 10));
    EXPECT_EQ(Tables(folder.path / "saves", system).load("stats.json"), json({{"n", 12}}));
}

TEST_F(SavedTables, ASaveFindingTheFileReplacedSinceItsReadReadsAndMergesAgain) {
    // Another game saves while this one writes: as when this one is stopped in the middle of its save, or its storage
    // is slow, or the two save at the same moment.
    const fs::path saves = folder.path / "saves";
    Tables other(saves, system);
    // How often the other game has saved, and up to what count it goes on doing so; raising the
    // second lets it in again.
    int othersSaves = 0, othersSavesMeanwhile = 1;
    Tables stopped(saves, system,
                   {.lockFile = ::flock, .writeFile = [&](int file, const void* bytes, std::size_t count) {
                        // This runs within the write of the save under test, after it has read the
                        // file and before it puts its own in place. The other game has the real
                        // system calls, so its save does not come back here.
                        if (othersSaves < othersSavesMeanwhile) {
                            EXPECT_TRUE(add(other, ++othersSaves * 10));
                        }
                        return ::write(file, bytes, count);
                    }});
    ASSERT_TRUE(add(stopped, 1));
    // The first try merged with no file and found a 10 there when it was done; the second merges
    // anew, 10 + 1 - 0 = 11.
    EXPECT_EQ(Tables(saves, system).load("stats.json"), json({{"n", 11}})) << "both games' changes";

    // Where another game saves at each try, the save gives up and keeps what it was to save, as one that failed.
    othersSavesMeanwhile = 100;
    EXPECT_FALSE(add(stopped, 2));
    // The save has to give up by itself, before the other game runs out of saves to disturb it
    // with.
    EXPECT_LT(othersSaves, othersSavesMeanwhile);
    // The 1 is from the first save of stopped. The other game goes from 11 to 11 + 20 - 10 = 21
    // and so on, and the 2 that could not be saved is in none of it.
    EXPECT_EQ(Tables(saves, system).load("stats.json"), json({{"n", 1 + othersSaves * 10}}));
    EXPECT_EQ(stopped.load("stats.json"), json({{"n", 2}}));
    ASSERT_EQ(system.alerts.size(), 1);
    EXPECT_THAT(system.alerts[0].message, HasSubstr("another game on the same folder saved it at each try"));
    EXPECT_THAT(filesIn(saves), ElementsAre("stats.json"));
}

TEST_F(SavedTables, ASaveWaitsForNoGameThatWasStoppedInItsTurn) {
    // A game that was stopped while it held the folder of the file locked, at the moment of its renaming.
    const fs::path saves = folder.path / "saves";
    fs::create_directories(saves);
    // A flock lock belongs to the open file and not to the process, so this descriptor shuts out
    // the save below although both are in one process.
    const Descriptor stoppedGame(::open(saves.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(::flock(stoppedGame.get(), LOCK_EX), 0);
    int tries = 0;
    Tables waiting(saves, system,
                   {.lockFile =
                        [&](int file, int how) {
                            // Counts each call, whatever file it is for, so the bound below covers
                            // all the locking of the save.
                            ++tries;
                            return ::flock(file, how);
                        },
                    .writeFile = ::write});
    ASSERT_TRUE(add(waiting, 3));
    EXPECT_EQ(Tables(saves, system).load("stats.json"), json({{"n", 3}}));
    EXPECT_LE(tries, 20) << "a few tries of a millisecond, where it tried for a second";
}

TEST_F(SavedTables, WhereTheFileSystemHasNoLocksASaveWorksAndOnlyOldLeftoversAreCleared) {
    Tables tables(folder.path / "saves", system,
                  {.lockFile =
                       [](int, int) {
                           // Fails as flock does, with -1 and a reason in errno, here that no
                           // locks are to be had.
                           errno = ENOLCK;
                           return -1;
                       },
                   .writeFile = ::write});
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string young = fmt::format("stats.json.{}.tmp", gone), old = fmt::format("stats.json.{}.2.tmp", gone);
    folder.write("saves/" + young, "{}");
    folder.write("saves/" + old, "{}");
    // Both files bear the id of an ended process and neither can be asked about by lock, so only
    // their age sets them apart.
    fs::last_write_time(folder.path / "saves" / old, fs::file_time_type::clock::now() - 2h);

    for (const int best : {7, 8})
        ASSERT_TRUE(tables.save("stats.json", {{"best", best}}, [best](const auto&, const auto&) {
            return json{{"best", best}};
        }));
    EXPECT_EQ(tables.load("stats.json"), json({{"best", 8}}));
    EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre("stats.json", young))
        << "a save may still be writing a file that is young";
    EXPECT_TRUE(system.alerts.empty());
}

TEST_F(SavedTables, AFileSystemThatWritesNothingAndSaysNoWhyFailsTheSaveAndKeepsTheFile) {
    ASSERT_TRUE(tables.save("stats.json", {{"best", 7}}));
    // A write that returns 0 is neither an error nor progress and sets no errno. A loop that
    // looked only for -1 would go on forever.
    Tables writingNothing(
        folder.path / "saves", system,
        {.lockFile = ::flock, .writeFile = [](int, const void*, std::size_t) -> ssize_t { return 0; }});
    EXPECT_FALSE(writingNothing.save("stats.json", {{"best", 8}}));
    EXPECT_EQ(Tables(folder.path / "saves", system).load("stats.json"), json({{"best", 7}}));
    EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre("stats.json")) << "its temporary file is removed";
}

TEST_F(SavedTables, ASaveAtALinkReplacesTheFileThatItLeadsToAndKeepsTheLink) {
    const fs::path saves = folder.path / "saves", elsewhere = folder.path / "synced";
    // leadsTo and the names of the links are both relative to the saves folder. The member saves
    // is false where the links lead to no file at all, so that the save must fail.
    const struct {
        const char* what;
        fs::path leadsTo;
        std::vector<std::pair<fs::path, fs::path>> links; // Each link, and where it leads.
        bool saves = true;
    } cases[] = {
        {"a link into another folder", "../synced/stats.json", {{"stats.json", "../synced/stats.json"}}},
        {"an absolute link", "../synced/stats.json", {{"stats.json", elsewhere / "stats.json"}}},
        {"a link to a link",
         "../synced/stats.json",
         {{"stats.json", "via.json"}, {"via.json", "../synced/stats.json"}}},
        {"a link to a file not yet there", "../synced/new.json", {{"stats.json", "../synced/new.json"}}},
        {"a link to itself", "stats.json", {{"stats.json", "stats.json"}}, false},
    };
    for (const auto& [what, leadsTo, links, savesThrough] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(saves);
        fs::remove_all(elsewhere);
        fs::create_directories(saves);
        // Written for each case, so the folder that the links lead into exists even where the file
        // they name does not.
        folder.write("synced/stats.json", R"({"best": 1})");
        for (const auto& [link, target] : links)
            fs::create_symlink(target, saves / link);
        support::FakeSystem told;
        Tables fresh(saves, told);

        const json table = {{"best", 7}};
        EXPECT_EQ(fresh.save("stats.json", table), savesThrough);
        for (const auto& [link, target] : links)
            EXPECT_EQ(fs::read_symlink(saves / link), target);
        // A set sorts the names and drops repeats, which is the form that filesIn gives.
        std::set<std::string> inSaves;
        for (const auto& [link, target] : links)
            inSaves.insert(link.string());
        EXPECT_EQ(filesIn(saves), std::vector(inSaves.begin(), inSaves.end())) << "and no temporary file is left";
        if (!savesThrough)
            continue;
        EXPECT_EQ(json::parse(readFile(saves / leadsTo).value()), table);
        EXPECT_EQ(Tables(saves, told).load("stats.json"), table);
        // The case with the new file has two, as the stats.json written above stays beside it. One
        // more in either case would be a temporary file left behind.
        EXPECT_EQ(filesIn(elsewhere).size(), leadsTo == "../synced/new.json" ? 2 : 1);
    }
}

TEST_F(SavedTables, BehindALinkADamagedFileIsKeptAsideBesideTheFileThatItLeadsToWhateverItsFileSystem) {
    // A file system other than the one of the data folder, where the machine has one.
    std::string other = "/dev/shm/tobrel-XXXXXX";
    struct stat here {
    }, there{};
    fs::create_directories(folder.path / "saves");
    // mkdtemp makes the folder and writes its real name over the X's in the string, so other is
    // the path to use from here on.
    if (::stat(folder.path.c_str(), &here) != 0 || !::mkdtemp(other.data()))
        GTEST_SKIP() << "no second file system to link into";
    // A shared_ptr calls its deleter even for a null pointer, so the folder goes whichever way the
    // test ends, also by a failed assertion or a skip.
    const std::shared_ptr<void> removeOther(nullptr, [&](void*) { fs::remove_all(other); });
    // The folder counts as a second file system only if its device differs from that of the test
    // folder; otherwise both rounds of the loop use the same place.
    const fs::path dotfiles =
        ::stat(other.c_str(), &there) == 0 && there.st_dev != here.st_dev ? fs::path(other) : folder.path / "dotfiles";
    for (const fs::path& elsewhere : {folder.path / "dotfiles", dotfiles}) {
        SCOPED_TRACE(elsewhere);
        const fs::path link = folder.path / "saves" / "stats.json", file = elsewhere / "tobrel.json";
        fs::remove(link);
        fs::create_directories(elsewhere);
        fs::create_symlink(file, link);
        const std::string conflict = "<<<<<<< ours\n{\"n\": 5000}\n=======\n{\"n\": 4900}\n>>>>>>> theirs\n";
        std::ofstream(file) << conflict;
        support::FakeSystem told;
        Tables fresh(link.parent_path(), told);

        EXPECT_EQ(fresh.load("stats.json"), std::nullopt);
        // A rename cannot cross file systems, so the damaged file is kept beside the file that the
        // link leads to and not beside the link.
        EXPECT_EQ(readFile(elsewhere / "tobrel.json.damaged"), conflict);
        ASSERT_EQ(told.alerts.size(), 1);
        EXPECT_THAT(told.alerts[0].message, HasSubstr("kept as " + (elsewhere / "tobrel.json.damaged").string()));
        ASSERT_TRUE(add(fresh, 9));
        EXPECT_EQ(fs::read_symlink(link), file) << "the link stays for the next save";
        EXPECT_EQ(json::parse(readFile(file).value()), json({{"n", 9}}));
        // Clears the damaged copy too, so that the next round finds the plain ".damaged" name free
        // even when it uses the same folder.
        fs::remove_all(elsewhere);
    }
    // The checks above have run by now; the skip only reports that the case of two file systems
    // was not among them.
    if (dotfiles == folder.path / "dotfiles")
        GTEST_SKIP() << "no second file system to link into; tried on one";
}

TEST_F(SavedTables, ALinkWhoseFolderIsNotThereIsLeftAsItIsAndNoFolderIsMadeAlongIt) {
    // A share that is not mounted yet: its mount point is an empty folder.
    const fs::path saves = folder.path / "saves", link = saves / "stats.json";
    fs::create_directories(saves);
    fs::create_directories(folder.path / "mnt");
    fs::create_symlink("../mnt/games/stats.json", link);
    EXPECT_EQ(tables.load("stats.json"), std::nullopt);
    EXPECT_FALSE(add(tables, 7));
    EXPECT_FALSE(tables.save("stats.json", {{"n", 7}}));
    // A system of its own, so that its failure does not add to the single alert counted below.
    support::FakeSystem unread;
    EXPECT_FALSE(Tables(saves, unread).save("stats.json", {{"n", 7}})) << "nor by a save that did not read it first";
    // A folder made here would be hidden once the share is mounted over it, along with the
    // progress saved in it.
    EXPECT_TRUE(fs::is_empty(folder.path / "mnt"));
    EXPECT_EQ(fs::read_symlink(link), "../mnt/games/stats.json");
    ASSERT_EQ(system.alerts.size(), 1);
    EXPECT_EQ(system.alerts[0].title, "Could not read");
    EXPECT_THAT(system.alerts[0].message,
                AllOf(HasSubstr(link.string() + " leads to " + (saves / "../mnt/games/stats.json").string() +
                                ", in a folder that is not there"),
                      HasSubstr("nothing is saved over it")));
}

TEST_F(SavedTables, AReplacedFileKeepsItsPermissions) {
    using fs::perms;
    const fs::path saves = folder.path / "saves";
    // The second is more than a new file is given where others may not write.
    constexpr perms ownersOnly = perms::owner_read | perms::owner_write;
    // These are modes 600 and 664: one gives less than a new file commonly gets, the other more,
    // so neither comes about by merely creating the replacement.
    for (const perms permissions :
         {ownersOnly, ownersOnly | perms::group_read | perms::group_write | perms::others_read}) {
        folder.write("synced/stats.json", "{}");
        fs::permissions(folder.path / "synced" / "stats.json", permissions);
        fs::create_directories(saves);
        fs::remove(saves / "stats.json");
        fs::create_symlink("../synced/stats.json", saves / "stats.json");
        folder.write("saves/plain.json", "{}");
        fs::permissions(saves / "plain.json", permissions);
        ASSERT_TRUE(add(tables, 1));
        ASSERT_TRUE(tables.save("plain.json", {{"n", 1}}));
        // The status follows the link, so this checks the file in synced and not the link.
        EXPECT_EQ(fs::status(saves / "stats.json").permissions(), permissions);
        EXPECT_EQ(fs::status(saves / "plain.json").permissions(), permissions);
    }
}

TEST_F(SavedTables, ALinkThatAnotherUserMadeIsReadAsNoFileReplacedAndNeverFollowed) {
    const fs::path link = folder.path / "saves" / "stats.json", home = folder.path / "home";
    const fs::path players = home / "notes", pipe = home / "pipe";
    fs::create_directories(link.parent_path());
    fs::create_directories(home);
    // Opening a pipe to read waits for a writer, and there is none, so a load that followed the
    // link to it would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        const char* leadsTo;
        fs::path target;
        std::optional<std::string> text;
    } links[] = {
        {"a file of the player's", players, R"({"best": 1, "token": "the player's"})"},
        {"a damaged file", players, "{\"best\": "},
        {"a named pipe", pipe, std::nullopt},
        {"itself", link, std::nullopt},
        {"a folder that is not there", home / "share" / "stats.json", std::nullopt},
    };
    for (const auto& [leadsTo, target, text] : links) {
        SCOPED_TRACE(leadsTo);
        fs::remove(link);
        fs::create_symlink(target, link);
        // Any user but the one running the test will do, so the second number serves when the test
        // runs as the first.
        const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
        // lchown changes the owner of the link and not of the file that it leads to, which stays
        // the player's.
        if (::lchown(link.c_str(), other, other) != 0)
            GTEST_SKIP() << "only the superuser can give a link to another user";
        if (text) {
            folder.write("home/notes", *text);
            fs::permissions(players, fs::perms::owner_read | fs::perms::owner_write);
        }
        support::FakeSystem told;
        Tables fresh(link.parent_path(), told);
        EXPECT_EQ(fresh.load("stats.json"), std::nullopt) << "nothing is read through it";
        // The merge keeps whatever it is given as standing, so a table read through the link would
        // show up below with its token.
        ASSERT_TRUE(fresh.save("stats.json", {{"best", 7}}, [](const std::optional<json>& standing, const auto&) {
            json table = standing.value_or(json::object());
            table["best"] = 7;
            return table;
        }));
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_EQ(json::parse(readFile(link).value()), json({{"best", 7}}));
        if (text) {
            EXPECT_EQ(readFile(players), *text) << "what the link led to is neither replaced nor removed";
        }
        EXPECT_THAT(filesIn(home), ElementsAre("notes", "pipe")) << "nor kept aside, and no folder is made";
        EXPECT_TRUE(told.alerts.empty());
    }
}

TEST_F(SavedTables, ASaveAtALinkTakesTurnsInTheFolderOfTheFileThatItReplaces) {
    folder.write("synced/stats.json", "{}");
    fs::create_directories(folder.path / "saves");
    fs::create_symlink("../synced/stats.json", folder.path / "saves" / "stats.json");
    // Device and inode together tell a folder by what it is, whatever path or descriptor it was
    // opened by.
    struct stat synced {};
    ASSERT_EQ(::stat((folder.path / "synced").c_str(), &synced), 0);
    int turnsInSynced = 0;
    Tables tables(folder.path / "saves", system,
                  {.lockFile =
                       [&](int file, int how) {
                           struct stat locked {};
                           // Adds 1 only when the descriptor to be locked is the synced folder;
                           // locks on other files, such as a temporary one, do not count.
                           turnsInSynced += ::fstat(file, &locked) == 0 && locked.st_ino == synced.st_ino &&
                                            locked.st_dev == synced.st_dev;
                           return ::flock(file, how);
                       },
                   .writeFile = ::write});
    ASSERT_TRUE(add(tables, 7));
    EXPECT_EQ(turnsInSynced, 1) << "a game whose own link leads to the same file takes turns with it";
}

TEST(WholeFiles, AFileLargerThanTheGameCouldUseIsRefusedUnread) {
    const support::TempFolder folder;
    folder.write("huge.json", "{}");
    // One byte over the default bound, so it is the size that refuses the file and not its text.
    fs::resize_file(folder.path / "huge.json", largestAsset + 1); // Sparse: it takes no room, but would be read.
    EXPECT_EQ(readFile(folder.path / "huge.json"), std::nullopt);
    EXPECT_THAT([&] { readAsset(folder.path / "huge.json"); },
                testing::ThrowsMessage<AssetError>(AllOf(HasSubstr("huge.json"), HasSubstr("larger than"))));
    EXPECT_THAT([&] { readAsset(folder.path / "missing.json"); },
                testing::ThrowsMessage<AssetError>(AllOf(HasSubstr("missing.json"), HasSubstr("cannot be read"))));
    // The bound includes its own value: a file of exactly the size allowed is read, and a caller
    // may allow more than the default.
    EXPECT_EQ(readAsset(folder.path / "huge.json", largestAsset + 1).size(), largestAsset + 1);
}

TEST(WholeFiles, ATextWithAStretchNeverWrittenIsRefusedUnread) {
    const support::TempFolder folder;
    const auto written = folder.path / "written", sparse = folder.path / "sparse";
    // Both files are a megabyte long and read as zeros nearly throughout. They differ in whether
    // the bytes were written or only the length was set, which leaves a hole.
    std::ofstream(written) << std::string(1 << 20, '\0');
    std::ofstream(sparse) << "{}";
    fs::resize_file(sparse, 1 << 20);
    EXPECT_EQ(readWhole(written, largestAsset, Content::text).text, std::string(1 << 20, '\0'))
        << "zero bytes that were written are no hole";
    const WholeFile refused = readWhole(sparse, largestAsset, Content::text);
    EXPECT_TRUE(refused.isUnreadable);
    EXPECT_THAT(refused.whyUnread, HasSubstr("is sparse"));
    // The same file is read when no kind of content is named, so the refusal belongs to text
    // alone.
    EXPECT_EQ(readWhole(sparse).text.value().substr(0, 2), "{}") << "other files may have holes";
}

TEST(WholeFiles, AFileLongerThanItsSizeSaidIsReadToItsEndUnderAnyBound) {
    // The kernel says that such a file holds nothing, and it holds more than one byte.
    const fs::path growing = "/proc/self/status";
    // The largest value is there for the arithmetic: one added to it wraps round to 0, so a reader
    // that looks one byte past the bound must still get it right.
    for (const std::uintmax_t largest : {largestAsset, std::numeric_limits<std::uintmax_t>::max()}) {
        const auto text = readWhole(growing, largest).text;
        ASSERT_TRUE(text) << largest;
        EXPECT_THAT(*text, AllOf(testing::StartsWith("Name:"), HasSubstr("\nVmPeak:"))) << largest;
    }
    // The file gives its size as 0, so only counting the bytes as they are read can show that it
    // goes over 8.
    EXPECT_TRUE(readWhole(growing, 8).isTooLarge);
}

} // namespace
} // namespace stage
