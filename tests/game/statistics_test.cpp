// The statistics file survives being damaged, counts that would overflow, and a disk that refuses it.
#include "game/statistics.hpp"
#include "phone.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace game_test {
namespace {

using game::Count, nlohmann::json;
// Has to be the very name the game uses, since the tests put the file there before the launch and
// read it afterwards.
constexpr const char* fileName = "VU9riduzazu.json";
constexpr Count most = std::numeric_limits<Count>::max();

// The result runs inside the constructor of `Phone`, before the app is launched, so the file is in
// place from the start. The text is captured by value because the function outlives this call.
std::function<void(Phone&)> withFile(const std::string& text) {
    return [text](Phone& phone) { phone.folder.write(fileName, text); };
}

// Empty if there is no such file, which the tests use to show that no damaged copy was kept.
std::optional<std::string> file(const Phone& phone, const std::string& name = fileName) {
    return stage::readFile(phone.folder.path / name);
}

// Throws if the file is missing or is not valid JSON, so using it also proves that the game has
// left a readable file.
json table(const Phone& phone) {
    return json::parse(file(phone).value());
}

// The order is last distance, best, pennies, nuggets; the lists of expected counts rely on it.
std::vector<Count> progress(const game::State& state) {
    return {state.distanceval, state.highscore, state.pennycount, state.nuggets};
}

/// What the player was told of damaged files.
std::vector<std::string> damageTold(const Phone& phone) {
    std::vector<std::string> told;
    // Alerts with other titles are passed over, so what else the game says does not disturb the
    // expectations.
    for (const stage::Alert& alert : phone.system.alerts)
        if (alert.title == "Saved progress damaged")
            told.push_back(alert.message);
    return told;
}

TEST(Statistics, AFileCutShortOrNoTableIsKeptAsideThePlayerIsToldWhereAndANewOneBegun) {
    const std::string conflict = "<<<<<<< HEAD\n{\"pennycount\": 5000}\n=======\n{\"pennycount\": 4000}\n>>>>>>> b\n";
    // The texts range from a file cut off inside a key to JSON that is no object. The last two
    // differ from valid files by one character, a comma or a brace, and still nothing is salvaged:
    // the best of 1500 becomes 0.
    for (const std::string& text :
         std::vector<std::string>{R"({"lastDistance": 12, "highsc)", "pennies: 3", "[1, 2]", "", "null", conflict,
                                  R"({"highscore": 1500, "pennycount": 5000,})", R"({"highscore": 1500} })"}) {
        SCOPED_TRACE(text);
        Phone phone(withFile(text));
        game::State& state = phone.app->state;
        // Set before loading to show that a file given up as a whole leaves the state alone, and
        // that the new file is written from that state: the 4 turns up in both.
        state.pennycount = 4;
        EXPECT_FALSE(game::Statistics(*phone.app).loadOrCreate());
        EXPECT_EQ(progress(state), (std::vector<Count>{0, 0, 4, 0}));
        EXPECT_EQ(table(phone), json::parse(R"({"lastDistance": 0, "highscore": 0, "pennycount": 4, "nuggets": 0})"));
        EXPECT_EQ(file(phone, fileName + std::string(".damaged")), text);
        const std::string path = (phone.folder.path / fileName).string();
        EXPECT_THAT(damageTold(phone),
                    testing::ElementsAre(testing::AllOf(
                        testing::StartsWith("Your saved progress could not be read: " + path + " is damaged."),
                        testing::HasSubstr("kept as " + path + ".damaged"), testing::EndsWith("starts afresh."))));
    }

    // A missing file gives the same `false` as a damaged one; only the alert tells them apart.
    Phone none;
    EXPECT_FALSE(game::Statistics(*none.app).loadOrCreate());
    EXPECT_TRUE(damageTold(none).empty()) << "a file not there yet is no damage";
}

TEST(Statistics, AKeyThatIsNoCountCountsAsZeroAndTheOthersAreKept) {
    // Negative, fractional, quoted and non-numeric values are all damage to a single key. The
    // result is `true`, because the other three counts are still read.
    for (const std::string value : {"-3", "2.5", "\"40\"", "null", "true", "{}", "-9223372036854775808"}) {
        SCOPED_TRACE(value);
        const std::string text = R"({"lastDistance": 5, "highscore": )" + value + R"(, "pennycount": 7, "nuggets": 2})";
        Phone phone(withFile(text));
        EXPECT_TRUE(game::Statistics(*phone.app).loadOrCreate());
        EXPECT_EQ(progress(phone.app->state), (std::vector<Count>{5, 0, 7, 2}));
        // The zero is written back during loading, without a call to `save`; the original text
        // survives only in the copy.
        EXPECT_EQ(table(phone)["highscore"], 0);
        EXPECT_EQ(file(phone, fileName + std::string(".damaged")), text);
        ASSERT_EQ(damageTold(phone).size(), 1);
        EXPECT_THAT(damageTold(phone)[0], testing::StartsWith("Part of your saved progress could not be read"));
    }

    // The best is missing altogether here and counts as zero. A whole number written as 7.0 is
    // accepted, and a key the game does not know stays in the file.
    Phone phone(withFile(R"({"lastDistance": 5, "pennycount": 7.0, "nuggets": 2, "future": "kept"})"));
    EXPECT_TRUE(game::Statistics(*phone.app).loadOrCreate());
    EXPECT_EQ(progress(phone.app->state), (std::vector<Count>{5, 0, 7, 2}));
    EXPECT_EQ(table(phone)["future"], "kept");

    // With all four keys there, 7.0 alone is no damage, so no copy is kept.
    Phone whole(withFile(R"({"lastDistance": 5, "highscore": 9, "pennycount": 7.0, "nuggets": 0})"));
    EXPECT_TRUE(game::Statistics(*whole.app).loadOrCreate());
    EXPECT_EQ(progress(whole.app->state), (std::vector<Count>{5, 9, 7, 0}));
    EXPECT_FALSE(file(whole, fileName + std::string(".damaged")));
}

TEST(Statistics, OtherKeysAreKeptWhileTheyCanBeWrittenBackAtOnceAndElseTheCountsAlone) {
    const struct {
        std::size_t padding;
        bool isKept;
    } cases[] = {{200 << 10, true}, {stage::Tables::largestTable - 100, false}};
    // The text around the padding takes 80 characters, so the second file ends 20 short of
    // `largestTable`: it can still be read, but its unknown key is dropped. The first, with 204800
    // characters of padding, keeps it.
    for (const auto& [padding, isKept] : cases) {
        SCOPED_TRACE(padding);
        const std::string text = R"({"lastDistance": 5, "highscore": 9, "pennycount": 7, "nuggets": 2, "future": ")" +
                                 std::string(padding, 'x') + "\"}";
        Phone phone(withFile(text));
        game::Statistics statistics(*phone.app);
        EXPECT_TRUE(statistics.loadOrCreate());
        EXPECT_EQ(progress(phone.app->state), (std::vector<Count>{5, 9, 7, 2}));
        // The greatest count has 19 digits where the 7 had one, so what is written back is longer
        // than what was read.
        phone.app->state.pennycount = most;
        statistics.save();
        EXPECT_EQ(table(phone).contains("future"), isKept);
        EXPECT_EQ(table(phone)["pennycount"], most);
        // A copy is kept aside only in the case where the unknown key had to go.
        EXPECT_EQ(file(phone, fileName + std::string(".damaged")) == text, !isKept) << "nothing is lost";
        // Read once more by a new object, to show that the rewritten file is within what can be
        // loaded.
        EXPECT_TRUE(game::Statistics(*phone.app).loadOrCreate());
        EXPECT_EQ(phone.app->state.highscore, 9);
    }
}

TEST(Statistics, CountsStopAtTheirLimit) {
    // In order: the limit itself, a floating-point number far beyond it, the greatest unsigned
    // 64-bit number, and the limit plus one. All four are read as the limit.
    Phone phone(withFile(R"({"lastDistance": 9223372036854775807, "highscore": 1e300,
                             "pennycount": 18446744073709551615, "nuggets": 9223372036854775808})"));
    game::Statistics statistics(*phone.app);
    EXPECT_TRUE(statistics.loadOrCreate());
    game::State& state = phone.app->state;
    EXPECT_EQ(progress(state), (std::vector<Count>{most, most, most, most}));
    // Too large is not damaged: the value is cut to the limit and nothing is kept aside.
    EXPECT_FALSE(file(phone, fileName + std::string(".damaged")));

    game::countUp(state.pennycount);
    game::countUp(state.distanceval, 150);
    EXPECT_EQ(state.pennycount, most);
    EXPECT_EQ(state.distanceval, most);
    // Adding 150 here would end 50 above the limit, so the sum has to be caught before it
    // overflows, not only when the count already stands at the limit.
    state.nuggets = most - 100;
    game::countUp(state.nuggets, 150);
    EXPECT_EQ(state.nuggets, most);

    statistics.save();
    // Emptied so that the counts expected next can only come from the file.
    state = {};
    EXPECT_TRUE(game::Statistics(*phone.app).loadOrCreate());
    EXPECT_EQ(progress(state), (std::vector<Count>{most, most, most, most}));
}

TEST(Statistics, TwoGamesOnOneFolderKeepTheLongerBestAndWhatEachAddedOrSpent) {
    // Declared before the phones, so the folder is removed only after both of them are gone.
    const support::TempFolder shared;
    const auto onShared = [&shared](Phone& phone) { phone.device.info.data = shared.path; };
    Phone first(onShared), second(onShared);
    game::Statistics firstStatistics(*first.app), secondStatistics(*second.app);
    // The first game finds no file and creates it, the second finds that one; both therefore start
    // from four zeros.
    EXPECT_FALSE(firstStatistics.loadOrCreate());
    EXPECT_TRUE(secondStatistics.loadOrCreate());
    // Puts a game into the state it would have after playing, then saves. The counts come in the
    // order of `progress`.
    const auto play = [](game::Statistics& statistics, game::State& state, std::vector<Count> counts) {
        state.distanceval = counts[0], state.highscore = counts[1], state.pennycount = counts[2];
        state.nuggets = counts[3];
        statistics.save();
    };
    const auto saved = [&shared] {
        const json table = json::parse(stage::readFile(shared.path / fileName).value());
        return std::vector<Count>{table["lastDistance"], table["highscore"], table["pennycount"], table["nuggets"]};
    };
    play(firstStatistics, first.app->state, {183, 183, 47, 0});
    play(secondStatistics, second.app->state, {60, 60, 10, 2});
    // The second game had seen 0 pennies and now has 10, so it adds 10 to the 47 in the file. The
    // nuggets grow by 2 in the same way, the best is the greater of 183 and 60, and the last
    // distance is that of the game that saved last.
    EXPECT_EQ(saved(), (std::vector<Count>{60, 183, 57, 2}));

    // The second spends 6 pennies, the first earns 3 more without a run: the last run stays the second's.
    play(secondStatistics, second.app->state, {60, 60, 4, 2});
    play(firstStatistics, first.app->state, {183, 183, 50, 0});
    // From 10 to 4 pennies is 6 less, so 57 becomes 51; from 47 to 50 is 3 more, so 54. The first
    // game's distance is still the 183 it saved before, so it does not replace the 60.
    EXPECT_EQ(saved(), (std::vector<Count>{60, 183, 54, 2}));
    // Saving merges into the file only. The game's own counts stay as they are until it loads
    // again.
    EXPECT_EQ(progress(first.app->state), (std::vector<Count>{183, 183, 50, 0})) << "until the next visit reads it";
    EXPECT_TRUE(game::Statistics(*first.app).loadOrCreate());
    EXPECT_EQ(progress(first.app->state), saved());

    // A count that was damaged meanwhile counts as this game last saw it, and the file is kept aside.
    const std::string damaged = R"({"lastDistance": 60, "highscore": 183, "pennycount": "54", "nuggets": 2})";
    shared.write(fileName, damaged);
    // The pennies are text now and cannot be used. This game last had 4 and now has 5, so the file
    // gets 4 + 1 = 5. The undamaged best of 183 still wins over 70.
    play(secondStatistics, second.app->state, {70, 70, 5, 2});
    EXPECT_EQ(saved(), (std::vector<Count>{70, 183, 5, 2}));
    EXPECT_EQ(stage::readFile(shared.path / (fileName + std::string(".damaged"))), damaged);
}

TEST(Statistics, ASaveThatFailsIsToldOnceAndTheGameGoesOn) {
    // The data folder's path leads to an ordinary file, so nothing can be written beneath it. It
    // has to be set before the launch, as the app is built from the device.
    Phone phone([](Phone& phone) {
        phone.folder.write("taken", "a file where the data folder should be");
        phone.device.info.data = phone.folder.path / "taken";
    });
    game::App& app = *phone.app;
    const auto savesRefused = [&] {
        return std::ranges::count(phone.system.alerts, "Could not save", &stage::Alert::title);
    };
    phone.step();
    phone.system.answer(1);
    phone.stepUntil([&] { return app.stage.scenes.currentName() == game::scene::mainmenu; });
    EXPECT_EQ(savesRefused(), 1);
    EXPECT_EQ(app.state.highscore, 0);

    // Only in memory, as no file can hold it. If changing the scene reset the counts, the 30 would
    // be lost.
    app.state.pennycount = 30;
    app.changeScene(game::scene::level);
    phone.stepUntil([&] { return app.stage.scenes.currentName() == game::scene::level; });
    // Leaves time for a second alert to appear, so that a count of 1 means something.
    phone.step(120);
    EXPECT_EQ(savesRefused(), 1);
    EXPECT_EQ(app.state.pennycount, 30) << "the menu kept what it had";
}

} // namespace
} // namespace game_test
