// The account values: the shipped file, and a file with one fault, which the error names.
#include "game/settings.hpp"
#include "stage/stage.hpp"
#include "support/fake_device.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game_test {
namespace {

using nlohmann::json;

// Reads the file from the source tree, so the tests follow whatever is shipped. A file that cannot
// be read makes `value()` throw and malformed text makes `parse` throw. The caller gets a table of
// its own to alter.
json shippedSettings() {
    return json::parse(stage::readFile(TOBREL_SOURCE_DIR "/assets/settings.json").value());
}

/// Reads a settings file of this text.
game::Settings read(const std::string& text) {
    // The text goes through a real file in a temporary assets folder, and that folder has to be
    // set before the stage is built on the device. All of it is gone on return; only the settings
    // are handed back, by value.
    support::FakeDevice phone;
    const support::TempFolder assets;
    assets.write("settings.json", text);
    phone.device.info.assets = assets.path;
    stage::Stage stage(phone.device, {240, 400});
    return game::Settings::read(stage.resources);
}

TEST(Settings, TheShippedValuesAreReadAndLeadNowhereReal) {
    const game::Settings settings = read(shippedSettings().dump());
    // `MatchesRegex` compares the whole string, and the slash after the domain is required, so a
    // host that merely begins with the example domain does not pass.
    for (const std::string& link : {settings.gameurl, settings.harvelock, settings.Zibrast, settings.webSite,
                                    settings.blogPage, settings.socialPage})
        EXPECT_THAT(link, testing::MatchesRegex(R"(https://([a-z-]+\.)?example\.com/.*)"));
    EXPECT_EQ(settings.feedbackAddress, "feedback@example.com");
    // Metres and id are checked on the same entry, so a mix-up between the two would show.
    EXPECT_EQ(settings.achievements[2].metres, 500);
    EXPECT_EQ(settings.achievements[2].id, "ran-500-metres-far");
}

TEST(Settings, AMissingOrMalformedValueIsAnErrorThatNamesItsKey) {
    struct Fault {
        std::string key;
        json value; ///< Null takes the key away.
        std::string reason;
    };
    // Each entry spoils one key of an otherwise valid file, so the error can come from nothing
    // else. A number where text belongs, as for `packageId`, gives the same reason as a malformed
    // id.
    const Fault faults[] = {
        {"gameurl", nullptr, "\"gameurl\" is missing"},
        {"achievement1500", nullptr, "\"achievement1500\" is missing"},
        {"Zibrast", "ftp://store.example.com/zibrast", "\"Zibrast\" must be an http or https link"},
        {"blogPage", "https://", "\"blogPage\" must be an http or https link"},
        {"feedbackAddress", "feedback.example.com", "\"feedbackAddress\" must be an e-mail address"},
        {"feedbackAddress", "feedback@", "\"feedbackAddress\" must be an e-mail address"},
        {"leaderboardID", "", "\"leaderboardID\" must be an id"},
        {"admobAppID", "tobrel app", "\"admobAppID\" must be an id"},
        {"packageId", 17, "\"packageId\" must be an id"},
    };
    for (const auto& [key, value, reason] : faults) {
        json settings = shippedSettings();
        // Null stands for erasing here, so a key that is present but holds null is not among the
        // cases.
        if (value.is_null())
            settings.erase(key);
        else
            settings[key] = value;
        EXPECT_THAT([&] { read(settings.dump()); },
                    testing::ThrowsMessage<stage::AssetError>(testing::StrEq("settings.json: " + reason)));
    }
    const std::pair<std::string, std::string> texts[] = {
        {"{\"gameurl\": ",
         "settings.json: parse error at line 1, column 13: syntax error while parsing value - unexpected end of input"},
        {"{\n  \"gameurl\": \"\xff\"}", "settings.json: parse error at line 2, column 15: syntax error while parsing "
                                        "value - invalid string: ill-formed UTF-8 byte"},
        {"[1, 2]", "settings.json: is not a JSON object"},
    };
    // Only the beginning is compared, because the JSON library adds details of its own after it.
    for (const auto& text : texts)
        EXPECT_THAT([&] { read(text.first); },
                    testing::ThrowsMessage<stage::AssetError>(testing::StartsWith(text.second)));
}

} // namespace
} // namespace game_test
