#include "stage/resources.hpp"
#include "stage/tables.hpp"
#include "support/fake_device.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace stage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

class SavedTables : public testing::Test {
protected:
    static std::vector<std::string> filesIn(const fs::path& place) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(place))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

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
    ASSERT_TRUE(tables.save("stats.json", json::object()));
    EXPECT_EQ(tables.load("stats.json"), json::object());
    EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre("stats.json"));
    EXPECT_TRUE(system.console.empty());
}

TEST_F(SavedTables, AFileThatIsNoTableIsKeptAsideAndCountsAsNone) {
    const std::string texts[] = {"", "{\"best\": 9", "[1, 2]", "null", "12", "\"text\"", std::string("{\0}", 3)};
    const fs::path file = folder.path / "saves" / "stats.json";
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        folder.write("saves/stats.json", texts[i]);
        EXPECT_EQ(tables.load("stats.json"), std::nullopt) << texts[i];
        EXPECT_FALSE(fs::exists(file));
        const std::string aside = i == 0 ? "stats.json.damaged" : "stats.json.damaged-" + std::to_string(i + 1);
        EXPECT_EQ(readFile(file.parent_path() / aside), texts[i]);
        ASSERT_EQ(system.console.size(), i + 1);
        EXPECT_THAT(system.console.back(), HasSubstr(aside));
    }
    EXPECT_TRUE(system.alerts.empty());
}

TEST_F(SavedTables, AFailedWriteKeepsTheOldFileAndTellsThePlayerOnce) {
    // The file's name takes all the room that the file system gives one, and leaves none for a temporary file's.
    const std::string name(255 - std::string(".json").size(), 's');
    const json old = {{"best", 1}};
    folder.write("saves/" + name + ".json", old.dump());
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_FALSE(tables.save(name + ".json", {{"best", 2}}));
    EXPECT_EQ(tables.load(name + ".json"), old);
    EXPECT_EQ(system.console.size(), 2);
    ASSERT_EQ(system.alerts.size(), 1);
    EXPECT_THAT(system.alerts[0].message, HasSubstr("could not be saved"));
    EXPECT_THAT(filesIn(folder.path / "saves"), ElementsAre(name + ".json"));
}

TEST_F(SavedTables, AKillAtAnyMomentOfASaveLeavesTheOldTableOrTheNew) {
    const json old = {{"version", "old"}}, fresh = {{"version", "new"}, {"padding", std::string(1 << 20, 'x')}};
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(tables.save("stats.json", fresh));
    const auto wholeSave = std::chrono::steady_clock::now() - before;

    int fresher = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        ASSERT_TRUE(tables.save("stats.json", old));
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            tables.save("stats.json", fresh);
            ::_exit(0);
        }
        const auto wait = wholeSave * attempt / 10;
        std::this_thread::sleep_for(wait);
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const auto loaded = tables.load("stats.json");
        ASSERT_TRUE(loaded == old || loaded == fresh) << "killed after " << wait / 1.0s << " s";
        fresher += loaded == fresh;
    }
    EXPECT_TRUE(system.console.empty());
    EXPECT_GT(fresher, 0) << "every save was killed too early to tell";
}

} // namespace
} // namespace stage
