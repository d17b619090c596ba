#include "bare_stage.hpp"
#include "support/fake_device.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <sys/file.h>
#include <unistd.h>

namespace {

using stage::AdKind;
using testing::ElementsAre;
using testing::IsEmpty;
using Phase = stage::AdEvent::Phase;

struct Advertising : testing::Test, BareStage {
    void show(AdKind kind) {
        ads.start([this](const stage::AdEvent& event) { phases.push_back(event.phase); }, "app", false);
        ads.load(kind, {});
        host.step();
        ads.show(kind);
    }

    stage::Advertising& ads = host.device.advertising;
    std::vector<Phase> phases;
};

TEST_F(Advertising, AnInterstitialClosesAtATouchAndIsUsedUp) {
    show(AdKind::interstitial);
    host.tap({3, 397});
    ads.show(AdKind::interstitial);
    EXPECT_EQ(host.step(), 1);
    EXPECT_THAT(phases, ElementsAre(Phase::init, Phase::loaded, Phase::displayed, Phase::closed));
}

TEST_F(Advertising, AClipPaysOnlyWhenSeenToItsEndHoweverItIsClosed) {
    const std::function<void()> byButton = [this] { host.tap(button(1)); }, byKey = [this] { host.back(); };
    for (const auto& close : {byButton, byKey})
        for (const int steps : {299, 300}) {
            phases.clear();
            show(AdKind::rewardedVideo);
            host.dialogs.pass(stage::Ticks(steps));
            close();
            host.step();
            EXPECT_EQ(std::count(phases.begin(), phases.end(), Phase::reward), steps == 300);
            EXPECT_EQ(phases.back(), Phase::closed);
        }
}

TEST_F(Advertising, TheBannerCoversTheTopThirtyUnitsUntilHidden) {
    show(AdKind::banner);
    host.draw();
    EXPECT_NE(host.pixel(2, 59), 0xffffff);
    EXPECT_EQ(host.pixel(2, 60), 0xffffff);
    host.tap({120, 29});
    host.step();
    EXPECT_THAT(touches, IsEmpty());

    ads.hideBanner();
    host.draw();
    EXPECT_EQ(host.pixel(2, 59), 0xffffff);
    EXPECT_TRUE(ads.isLoaded(AdKind::banner));
}

TEST(Services, AnswerOnTheNextStepOrFailAfterASecondOffline) {
    for (const bool offline : {false, true}) {
        BareStage bare({.offline = offline});
        stage::Device& device = bare.host.device;
        std::vector<bool> errors;
        const auto note = [&](const auto& event) { errors.push_back(event.isError); };
        bare.stage.root().children().front()->onTap = [&](const stage::TapEvent&) {
            device.advertising.start(note, "app", false);
            device.advertising.load(AdKind::banner, {});
            device.gameServices.start(note);
            device.gameServices.signIn(true, note);
            device.gameNetwork.start("any", note);
            return true;
        };
        bare.host.tap({120, 200});
        bare.host.step(offline ? 60 : 1);
        EXPECT_THAT(errors, IsEmpty());
        bare.host.step();
        EXPECT_EQ(errors, std::vector<bool>(5, offline));
        EXPECT_EQ(device.advertising.isLoaded(AdKind::banner), !offline);
        EXPECT_EQ(device.gameServices.isConnected(), !offline);
    }
}

struct SignedIn : BareStage {
    explicit SignedIn(const std::filesystem::path& data) : BareStage({.data = data}) {
        services.leaderboards = {"board"};
        services.slots = {"slot"};
        services.achievements = {{"far", "Far"}, {"further", "Further"}};
        services.signIn(true, {});
        host.step();
    }

    stage::SaveSlot open(bool create) {
        stage::SaveSlot opened;
        services.openSlot("slot", create, [&](const stage::SaveSlot& slot) { opened = slot; });
        closeAlerts();
        host.step();
        return opened;
    }

    /// The alerts shown, each closed at once.
    void closeAlerts() {
        for (; host.dialog() && host.dialog()->kind == host::Dialog::Kind::alert; host.answer(1))
            alerts.push_back(host.dialog()->title + ": " + host.dialog()->message);
    }

    /// The distances of a board's leaderboard, and the achievements earned.
    std::vector<std::string> shown(const std::string& board) {
        services.showLeaderboard(board);
        closeAlerts();
        std::vector<std::string> texts;
        for (const auto& row : host.dialog()->rows)
            if (!row.value.empty() || row.style == host::Dialog::Row::Style::earned)
                texts.push_back(row.value.empty() ? row.text : row.value);
        return texts;
    }

    host::LocalGameServices& services = host.gameServices;
    std::vector<std::string> alerts;
};

TEST(GameServices, KeepTheSlotTheBestScoresAndAchievementsForTheNextLaunch) {
    const support::TempFolder data;
    SignedIn first(data.path);
    EXPECT_TRUE(first.open(false).isError);
    EXPECT_FALSE(first.open(true).isError);
    first.services.saveSlot({"slot", "900"}, "");
    first.services.unlockAchievement("far");
    for (const int score : {30, 10, 900, 50, 20, 40})
        first.services.submitScore("board", score);

    SignedIn second(data.path);
    EXPECT_EQ(second.open(false).contents, "900");
    EXPECT_THAT(second.shown("board"), ElementsAre("900 m", "50 m", "40 m", "30 m", "20 m", "Far"));
}

TEST(GameServices, TwoGamesOnOneFolderKeepEachOthersScoresAchievementsAndSlot) {
    const support::TempFolder data;
    SignedIn first(data.path), second(data.path);
    EXPECT_TRUE(first.open(false).isError);
    EXPECT_TRUE(second.open(false).isError);
    first.services.saveSlot({"slot", "183"}, "");
    first.services.unlockAchievement("far");
    first.services.submitScore("board", 183);
    second.services.submitScore("board", 60);
    second.services.unlockAchievement("further");
    EXPECT_EQ(second.open(false).contents, "183");
    EXPECT_THAT(second.shown("board"), ElementsAre("183 m", "60 m", "Far", "Further")) << "what was saved shows";

    // A slot is the last written, and a score that the other game no longer had is kept.
    first.services.submitScore("board", 90);
    second.services.saveSlot({"slot", "60"}, "");
    SignedIn third(data.path);
    EXPECT_EQ(third.open(false).contents, "60");
    EXPECT_THAT(third.shown("board"), ElementsAre("183 m", "90 m", "60 m", "Far", "Further"));
}

TEST(GameServices, AValueOfTheWrongKindCostsOnlyItself) {
    const struct {
        const char *slots, *scores, *achievements;
        std::string slot;
        std::vector<std::string> shown;
    } cases[] = {
        {R"({"slot": 650})", R"({"board": [650, 610]})", R"(["far"])", "", {"650 m", "610 m", "Far"}},
        {R"("650")", R"({"board": [650, 610]})", R"(["far"])", "", {"650 m", "610 m", "Far"}},
        {R"({"slot": "650"})", R"({"board": "650"})", R"(["far"])", "650", {"Far"}},
        {R"({"slot": "650"})", R"([650])", R"(["far"])", "650", {"Far"}},
        {R"({"slot": "650"})", R"({"board": [650, 610]})", R"([7, "far"])", "650", {"650 m", "610 m", "Far"}},
        {R"({"slot": "650"})", R"({"board": [650, 610]})", R"({"far": true})", "650", {"650 m", "610 m"}},
    };
    for (const auto& [slots, scores, achievements, slot, shown] : cases) {
        const std::string text =
            fmt::format(R"({{"slots": {}, "scores": {}, "achievements": {}}})", slots, scores, achievements);
        SCOPED_TRACE(text);
        const support::TempFolder data;
        data.write("game-services.json", text);
        {
            SignedIn player(data.path);
            EXPECT_EQ(player.open(false).contents, slot);
            EXPECT_EQ(player.shown("board"), shown);
            EXPECT_EQ(stage::readFile(data.path / "game-services.json.damaged"), text);
        }
        SignedIn next(data.path);
        EXPECT_EQ(next.open(false).contents, slot) << "the rest is written back";
        EXPECT_EQ(next.shown("board"), shown);
    }
}

TEST(GameServices, ReadOnlyTheBestFiveScoresAndDropEachThatIsNoDistance) {
    std::string many;
    for (int score = 1; score <= 1000; ++score)
        many += std::to_string(score) + ", ";
    const struct {
        std::string scores;
        std::vector<std::int64_t> kept;
        bool isDamaged;
    } cases[] = {
        {"[" + many + "0]", {1000, 999, 998, 997, 996}, false},
        {R"([7, 1e300, 61.7, -3, "9", null, 9223372036854775808, 9223372036854775807, 12, 1e3, 2])",
         {9223372036854775807, 1000, 12, 7, 2},
         true},
    };
    for (const auto& [scores, kept, isDamaged] : cases) {
        const support::TempFolder data;
        const std::string text = R"({"scores": {"board": )" + scores + "}}";
        data.write("game-services.json", text);
        SignedIn player(data.path);
        std::vector<std::string> distances;
        distances.reserve(kept.size());
        for (const std::int64_t score : kept)
            distances.push_back(std::to_string(score) + " m");
        EXPECT_EQ(player.shown("board"), distances);
        EXPECT_EQ(stage::readFile(data.path / "game-services.json.damaged") == text, isDamaged);
        EXPECT_EQ(player.alerts.size(), isDamaged ? 1 : 0);
        const auto written = nlohmann::json::parse(stage::readFile(data.path / "game-services.json").value());
        EXPECT_EQ(written["scores"]["board"], kept) << "what is read is written back at once";
    }
}

TEST(GameServices, KeepADamagedFileAsideOnceTellThePlayerWhereAndStartAfresh) {
    const struct {
        const char *text, *told;
    } cases[] = {
        {"{\"slots\": {", "Your saved progress could not be read: {0} is damaged.\n\nA copy of it is kept as "
                          "{0}.damaged. The game starts afresh."},
        {R"({"slots": {"slot": 7}})",
         "Part of your saved progress could not be read: {0} is damaged.\n\nA copy of it is "
         "kept as {0}.damaged. The game keeps what it could read, and starts afresh where "
         "it could not."},
    };
    for (const auto& [text, told] : cases) {
        const support::TempFolder data;
        data.write("game-services.json", text);
        SignedIn player(data.path);
        EXPECT_TRUE(player.open(false).isError);
        player.services.saveSlot({"slot", "1"}, "");
        EXPECT_EQ(player.open(false).contents, "1");
        EXPECT_EQ(stage::readFile(data.path / "game-services.json.damaged"), text);
        EXPECT_EQ(player.host.console.size(), 1);
        EXPECT_THAT(player.alerts,
                    ElementsAre("Saved progress damaged: " +
                                fmt::format(fmt::runtime(told), (data.path / "game-services.json").string())));
    }
}

TEST(GameServices, ReadOnlyWhatTheGameUsesOnceAndWriteBackLittleHoweverLargeTheFile) {
    // As large as a saved table may be: the real board, the slot and an achievement among boards that nothing uses.
    std::string text = R"({"slots": {"slot": "650", "other": "1"}, "achievements": ["far", "elsewhere"], "scores": {)"
                       R"("board": [650, 640, 630, 620, 610])";
    for (int board = 0; text.size() + 20 < stage::Tables::largestTable; ++board)
        text += ", \"b" + std::to_string(board) + "\": [1]";
    text += "}}";
    const support::TempFolder data;
    data.write("game-services.json", text);
    const std::filesystem::path file = data.path / "game-services.json";
    {
        SignedIn player(data.path);
        EXPECT_EQ(player.open(false).contents, "650");
        data.write("game-services.json", "{\"slots\": {");
        player.services.unlockAchievement("further");
        player.services.submitScore("board", 200);
        player.services.submitScore("board", 660);
        EXPECT_THAT(player.shown("board"), ElementsAre("660 m", "650 m", "640 m", "630 m", "620 m", "Far", "Further"));
        EXPECT_EQ(stage::readFile(data.path / "game-services.json.damaged"), "{\"slots\": {")
            << "a file damaged meanwhile is kept aside by the next save, which loses nothing of this game's";
        ASSERT_EQ(player.alerts.size(), 1);
        EXPECT_THAT(player.alerts[0], testing::EndsWith("What you have in this game is saved in its place."));
        EXPECT_LT(std::filesystem::file_size(file), 1000);
    }
    SignedIn next(data.path);
    EXPECT_EQ(next.open(false).contents, "650");
    EXPECT_THAT(next.shown("board"), ElementsAre("660 m", "650 m", "640 m", "630 m", "620 m", "Far", "Further"));
}

} // namespace

TEST(GameServices, WhatTheFirstReadWritesBackKeepsWhatAnotherGameSavedMeanwhile) {
    // The first read writes the file back without what the game does not use; another game saves while it writes.
    using nlohmann::json;
    const struct {
        const char* saved;
        json othersSave;
        std::optional<json> keptAside;
    } cases[] = {
        {"a whole table", {{"scores", {{"board", {70}}}}}, std::nullopt},
        {"a table with a score of the wrong kind",
         {{"scores", {{"board", {70, "x"}}}}},
         json({{"scores", {{"board", {70, "x"}}}}})},
    };
    for (const auto& [saved, othersSave, keptAside] : cases) {
        SCOPED_TRACE(saved);
        const support::TempFolder data;
        data.write(host::LocalGameServices::fileName, R"({"scores": {"board": [50]}, "elsewhere": {"board": [1]}})");
        support::FakeSystem system;
        stage::Tables other(data.path, system);
        bool otherHasSaved = false;
        stage::Tables tables(data.path, system,
                             {.lockFile = ::flock, .writeFile = [&](int file, const void* bytes, std::size_t count) {
                                  if (!std::exchange(otherHasSaved, true)) {
                                      EXPECT_TRUE(other.save(host::LocalGameServices::fileName, othersSave));
                                  }
                                  return ::write(file, bytes, count);
                              }});
        BareStage bare;
        host::LocalGameServices services({bare.host.events, false}, bare.host.dialogs,
                                         [&tables]() -> stage::Tables& { return tables; });
        services.leaderboards = {"board"};
        services.signIn(true, {});
        bare.host.step();
        services.submitScore("board", 10);
        ASSERT_TRUE(otherHasSaved);
        EXPECT_EQ(
            stage::Tables(data.path, system).load(host::LocalGameServices::fileName),
            json({{"achievements", json::array()}, {"scores", {{"board", {70, 50, 10}}}}, {"slots", json::object()}}));
        const auto aside = stage::readFile(data.path / (std::string(host::LocalGameServices::fileName) + ".damaged"));
        EXPECT_EQ(aside ? std::optional(json::parse(*aside)) : std::nullopt, keptAside);
    }
}
