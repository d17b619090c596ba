/*
 * Reads the settings file into a `Settings`, and throws at the first key that is missing or
 * malformed, so a caller never gets a half-filled one. `keys` ties each name to its field and its
 * `Form`, and `valueOf` applies the checks.
 */
#include "game/settings.hpp"

#include "stage/errors.hpp"

#include <nlohmann/json.hpp>

namespace game {
namespace {

constexpr const char* settingsFile = "settings.json";

struct Form {
    const char* description;
    bool (*fits)(std::string_view);
};

// Any text fits, because `valueOf` itself refuses empty text and blanks.
constexpr Form id{"an id", [](std::string_view) { return true; }};
constexpr Form link{"an http or https link", [](std::string_view text) {
                        return (text.starts_with("https://") || text.starts_with("http://")) && !text.ends_with("//");
                    }};
constexpr Form address{"an e-mail address", [](std::string_view text) {
                           const auto at = text.find('@');
                           // Without an '@', `find` gives `npos`, the largest value, which fails
                           // the second test. "@b" fails the first, and "a@" the second, as 1 is
                           // not below 1.
                           return at > 0 && at < text.size() - 1;
                       }};

struct Key {
    const char* name;
    std::string Settings::*field;
    const Form& form;
};

constexpr Key keys[] = {
    {"packageId", &Settings::packageId, id},
    {"gameurl", &Settings::gameurl, link},
    {"harvelock", &Settings::harvelock, link},
    {"Zibrast", &Settings::Zibrast, link},
    {"webSite", &Settings::webSite, link},
    {"blogPage", &Settings::blogPage, link},
    {"socialPage", &Settings::socialPage, link},
    {"feedbackAddress", &Settings::feedbackAddress, address},
    {"admobAppID", &Settings::admobAppID, id},
    {"admobBannerID", &Settings::admobBannerID, id},
    {"admobInterstitialID", &Settings::admobInterstitialID, id},
    {"admobRewardedVideoID", &Settings::admobRewardedVideoID, id},
    {"leaderboardID", &Settings::leaderboardID, id},
};

std::string valueOf(const nlohmann::json& table, const std::string& key, const Form& form) {
    if (!table.contains(key))
        throw stage::AssetError(settingsFile, '"' + key + "\" is missing");
    // A number or another value that is no string becomes empty text, and so meets the same
    // refusal as an empty string.
    std::string text = table[key].is_string() ? table[key].get<std::string>() : "";
    if (text.empty() || text.find_first_of(" \t\r\n") != text.npos || !form.fits(text))
        throw stage::AssetError(settingsFile, '"' + key + "\" must be " + form.description);
    return text;
}

} // namespace

Settings Settings::read(const stage::Resources& resources) {
    nlohmann::json table;
    try {
        table = nlohmann::json::parse(resources.readText(settingsFile));
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message begins with its own tag, which tells the player nothing.
        const std::string_view reason = error.what();
        throw stage::AssetError(settingsFile, std::string(reason.substr(reason.find("] ") + 2)));
    }
    if (!table.is_object())
        throw stage::AssetError(settingsFile, "is not a JSON object");

    Settings settings;
    for (const Key& key : keys)
        settings.*key.field = valueOf(table, key.name, key.form);
    // The distance makes the key: the entry for 100 metres is read from "achievement100".
    for (Achievement& achievement : settings.achievements)
        achievement.id = valueOf(table, "achievement" + std::to_string(achievement.metres), id);
    return settings;
}

} // namespace game
