#include "host/local_game_services.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace host {
namespace {

using nlohmann::json;
using Scores = std::set<std::int64_t, std::greater<>>;
using Slots = std::map<std::string, std::string>;
using Achievements = std::set<std::string>;

constexpr std::size_t scoresKept = 5;

/// A distance run, in whole metres. A negative, fractional or vast number is none, and so is any other value.
std::optional<std::int64_t> distanceOf(const json& value) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= most ? std::optional(value.get<std::int64_t>()) : std::nullopt;
    if (value.is_number_integer())
        return value.get<std::int64_t>() >= 0 ? std::optional(value.get<std::int64_t>()) : std::nullopt;
    const double number = value.is_number_float() ? value.get<double>() : -1;
    // 2^63 is the first double past the most, and converting it or any larger would be undefined.
    if (number < 0 || number >= 0x1p63 || number != std::floor(number))
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

void keepBest(Scores& best, std::int64_t score) {
    best.insert(score);
    while (best.size() > scoresKept)
        best.erase(std::prev(best.end()));
}

} // namespace

struct LocalGameServices::Account {
    Slots slots;
    std::map<std::string, Scores> scores;
    Achievements achievements;

    bool operator==(const Account&) const = default;
    friend void to_json(json& table, const Account& account) {
        table = {{"slots", account.slots}, {"scores", account.scores}, {"achievements", account.achievements}};
    }
};

LocalGameServices::Account LocalGameServices::read() const {
    try {
        const json table = tables().load(fileName).value_or(json::object());
        Account account{table.value("slots", Slots{}), {}, table.value("achievements", Achievements{})};
        // Each score is read on its own, so that one that is no distance costs only itself.
        bool isDamaged = false;
        for (const auto& [board, values] : table.value("scores", std::map<std::string, std::vector<json>>{}))
            for (const json& value : values) {
                const auto distance = distanceOf(value);
                if (distance)
                    keepBest(account.scores[board], *distance);
                isDamaged = isDamaged || !distance;
            }
        if (isDamaged && tables().keepAside(fileName))
            tables().save(fileName, account);
        return account;
    } catch (const json::exception&) {
        if (tables().keepAside(fileName))
            tables().save(fileName, Account{});
        return {};
    }
}

void LocalGameServices::change(const std::function<void(Account&)>& edit) const {
    if (!connected)
        return;
    const Account before = read();
    Account after = before;
    edit(after);
    if (after != before)
        tables().save(fileName, after);
}

void LocalGameServices::start(SignInListener listener) {
    connection.tell(std::move(listener), stage::SignInEvent{stage::SignInEvent::Phase::started, connection.isOffline});
}

void LocalGameServices::signIn(bool, SignInListener listener) {
    using Phase = stage::SignInEvent::Phase;
    connection.later([this] { connected = !connection.isOffline; });
    connection.tell(std::move(listener), stage::SignInEvent{connection.isOffline ? Phase::cancelled : Phase::loggedIn,
                                                            connection.isOffline});
}

void LocalGameServices::openSlot(const std::string& name, bool create,
                                 std::function<void(const stage::SaveSlot&)> listener) {
    stage::SaveSlot slot{.name = name, .isError = true};
    if (connected) {
        Account account = read();
        slot.isError = !create && !account.slots.contains(name);
        slot.contents = account.slots[name];
    }
    connection.tell(std::move(listener), std::move(slot));
}

void LocalGameServices::saveSlot(const stage::SaveSlot& slot, const std::string&) {
    change([&](Account& account) { account.slots[slot.name] = slot.contents; });
}

void LocalGameServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
    change([&](Account& account) { keepBest(account.scores[leaderboardId], score); });
}

void LocalGameServices::unlockAchievement(const std::string& achievementId) {
    change([&](Account& account) { account.achievements.insert(achievementId); });
}

void LocalGameServices::loadLeaderboard(const std::string&, bool, std::function<void()> listener) {
    if (listener)
        connection.later(std::move(listener));
}

void LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
    if (!connected)
        return;
    using Style = Dialog::Row::Style;
    Account account = read();
    std::vector<Dialog::Row> rows{{Style::heading, "Best runs"}};
    int place = 0;
    for (const std::int64_t score : account.scores[leaderboardId])
        rows.push_back({Style::plain, fmt::format("No. {}", ++place), fmt::format("{} m", score)});
    if (place == 0)
        rows.push_back({Style::plain, "Your next record will stand here."});

    if (!achievements.empty())
        rows.push_back({Style::heading, "Achievements"});
    for (const Achievement& achievement : achievements)
        rows.push_back(
            {account.achievements.contains(achievement.id) ? Style::earned : Style::locked, achievement.title});

    dialogs.show({.kind = Dialog::Kind::leaderboard,
                  .title = "Leaderboard",
                  .message = "Local: kept on this computer only.",
                  .rows = std::move(rows),
                  .buttons = {"Close"}});
}

} // namespace host
