#include "host/local_game_services.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <set>

namespace host {
namespace {

constexpr std::size_t scoresKept = 5;

} // namespace

struct LocalGameServices::Account {
    std::map<std::string, std::string> slots;
    std::map<std::string, std::set<std::int64_t, std::greater<>>> scores;
    std::set<std::string> achievements;

    bool operator==(const Account&) const = default;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Account, slots, scores, achievements)
};

LocalGameServices::Account LocalGameServices::read() const {
    try {
        return tables().load(fileName).value_or(nlohmann::json::object()).get<Account>();
    } catch (const nlohmann::json::exception&) {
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
    change([&](Account& account) {
        auto& best = account.scores[leaderboardId];
        best.insert(score);
        while (best.size() > scoresKept)
            best.erase(std::prev(best.end()));
    });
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
