/*
 * Keeps the player's slots, scores and achievements in one table on this computer, which other
 * running games may write as well. The first use reads the table into `kept`, and `synced`
 * remembers the state last agreed with the file. Each edit goes through `change`, which joins it
 * with what the file holds at the time of saving. Signing in sets `connected`, without which
 * nothing is read, changed or shown.
 */
#include "host/local_game_services.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

namespace host {
namespace {

using nlohmann::json;
using Scores = std::set<std::int64_t, std::greater<>>;
using Slots = std::map<std::string, std::string>;
using Achievements = std::set<std::string>;

// For each leaderboard. Equal scores count once, as they are kept in a set.
constexpr std::size_t scoresKept = 5;

/// A distance run, in whole metres. A negative, fractional or vast number is none, and so is any other value.
std::optional<std::int64_t> distanceOf(const json& value) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    // This test comes first because the library's `is_number_integer` is true for unsigned numbers
    // too, and reading one above the signed maximum as signed would spoil it.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= most ? std::optional(value.get<std::int64_t>()) : std::nullopt;
    if (value.is_number_integer())
        return value.get<std::int64_t>() >= 0 ? std::optional(value.get<std::int64_t>()) : std::nullopt;
    // Anything but a number becomes -1 and is turned down below. So 1200.0 gives 1200, while 12.5
    // and "1200" give nothing.
    const double number = value.is_number_float() ? value.get<double>() : -1;
    // 2^63 is the first double past the most, and converting it or any larger would be undefined.
    if (number < 0 || number >= 0x1p63 || number != std::floor(number))
        return std::nullopt;
    return static_cast<std::int64_t>(number);
}

/// The part of `table` under `key`, if there is one of `kind`. One of another kind is damage.
const json* partOf(const json& table, const std::string& key, json::value_t kind, bool& isDamaged) {
    const auto found = table.find(key);
    if (found == table.end())
        return nullptr;
    // The flag is only ever raised here, so one caller can gather the damage of many parts in it.
    isDamaged = isDamaged || found->type() != kind;
    return found->type() == kind ? &*found : nullptr;
}

// The set runs from greatest to least, so the last is the one to go. With 900, 700, 500, 300 and
// 100 kept, 400 pushes out 100, while 700 or 50 leaves all as it was.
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

    // Lets `change` see that an edit made no difference.
    bool operator==(const Account&) const = default;
    friend void to_json(json& table, const Account& account) {
        table = {{"slots", account.slots}, {"scores", account.scores}, {"achievements", account.achievements}};
    }
};

LocalGameServices::LocalGameServices(Connection connection, Dialogs& dialogs, std::function<stage::Tables&()> tables)
    : connection(connection), dialogs(dialogs), tables(std::move(tables)) {}
// Defined here because the `unique_ptr` members need the complete `Account` to delete it.
LocalGameServices::~LocalGameServices() = default;

// Takes over only what the game knows: its slots, its leaderboards and its achievements. Unknown
// names are left out without counting as damage; values of the wrong kind and slots that are too
// large are left out and do count. The sound parts of a damaged table are still returned.
LocalGameServices::Account LocalGameServices::accountIn(const json& table, bool& isDamaged) const {
    using Kind = json::value_t;
    Account account;
    if (const json* stored = partOf(table, "slots", Kind::object, isDamaged))
        for (const std::string& name : slots)
            if (const json* slot = partOf(*stored, name, Kind::string, isDamaged)) {
                const auto& contents = slot->get_ref<const std::string&>();
                if (contents.size() <= largestSlot)
                    account.slots[name] = contents;
                isDamaged = isDamaged || contents.size() > largestSlot;
            }
    if (const json* stored = partOf(table, "scores", Kind::object, isDamaged))
        for (const std::string& board : leaderboards)
            if (const json* scores = partOf(*stored, board, Kind::array, isDamaged))
                for (const json& value : *scores) {
                    const auto distance = distanceOf(value);
                    if (distance)
                        keepBest(account.scores[board], *distance);
                    isDamaged = isDamaged || !distance;
                }
    if (const json* stored = partOf(table, "achievements", Kind::array, isDamaged))
        for (const json& id : *stored) {
            // An unknown id is merely dropped, but an entry that is no string is damage.
            if (id.is_string() && std::ranges::count(achievements, id.get_ref<const std::string&>(), &Achievement::id))
                account.achievements.insert(id.get<std::string>());
            isDamaged = isDamaged || !id.is_string();
        }
    return account;
}

LocalGameServices::Account LocalGameServices::read() const {
    const auto loaded = tables().load(fileName);
    bool isDamaged = false;
    Account account = loaded ? accountIn(*loaded, isDamaged) : Account{};
    // What the game does not use is written away at once, so that no later save has a large file to replace. Written
    // from the file as it stands then, so that what another game saved since this read is not undone.
    const auto trimmed = [this, &account, &loaded](const std::optional<json>& standing, const std::optional<json>&) {
        // If the file still holds what was loaded, the account read from it serves. Otherwise the
        // newer contents are read and trimmed in their turn.
        return json(standing && standing != loaded ? standingIn(*standing) : account);
    };
    // A damaged file is replaced only once `keepAside` has succeeded. A sound one is rewritten
    // only if trimming changes it, and where there was no file none is made.
    if (isDamaged ? tables().keepAside(fileName) : loaded && json(account) != *loaded)
        tables().save(fileName, account, trimmed);
    return account;
}

// Used while saving, when the file may have changed since it was last read, so damage has to be
// looked for again.
LocalGameServices::Account LocalGameServices::standingIn(const json& standing) const {
    bool isDamaged = false;
    Account account = accountIn(standing, isDamaged);
    if (isDamaged)
        tables().keepAside(fileName);
    return account;
}

// Needs `kept` and `synced`, so `account` must have run before. Scores and achievements are
// united, since neither is ever taken back. A slot has one value, so this game's wins only if it
// changed since the last agreement or is missing from the file. If both copies here say "a" and
// the file says "b", "b" stays; if `kept` says "c", "c" replaces it.
LocalGameServices::Account LocalGameServices::joined(const std::optional<json>& standing) const {
    Account account = standing ? standingIn(*standing) : Account{};
    for (const auto& [name, contents] : kept->slots)
        if (const auto old = synced->slots.find(name);
            old == synced->slots.end() || old->second != contents || !account.slots.contains(name))
            account.slots[name] = contents;
    for (const auto& [board, scores] : kept->scores)
        for (const std::int64_t score : scores)
            keepBest(account.scores[board], score);
    account.achievements.insert(kept->achievements.begin(), kept->achievements.end());
    return account;
}

// Reading waits for the first use, because the tables belong to a stage that is attached only
// after construction.
LocalGameServices::Account& LocalGameServices::account() {
    if (!kept) {
        kept = std::make_unique<Account>(read());
        synced = std::make_unique<Account>(*kept);
    }
    return *kept;
}

void LocalGameServices::change(const std::function<void(Account&)>& edit) {
    if (!connected)
        return;
    // Edited as a copy, so that an edit without effect, such as unlocking an achievement twice,
    // can be told apart and costs no save.
    Account after = account();
    edit(after);
    if (after == *kept)
        return;
    *kept = std::move(after);
    // The join reads `kept`, which must hold the edit by now. `saved` carries the joined account
    // out of the callback. If the save fails, `kept` has the edit and `synced` does not, so the
    // next save still counts a changed slot as this game's own.
    Account saved;
    const auto join = [&](const std::optional<json>& standing, const std::optional<json>&) {
        saved = joined(standing);
        return json(saved);
    };
    // What another game saved shows from now on, and what this one changes is told from it.
    if (tables().save(fileName, *kept, join)) {
        *kept = saved;
        *synced = std::move(saved);
    }
}

void LocalGameServices::start(SignInListener listener) {
    connection.tell(std::move(listener), stage::SignInEvent{stage::SignInEvent::Phase::started, connection.isOffline});
}

void LocalGameServices::signIn(bool, SignInListener listener) {
    using Phase = stage::SignInEvent::Phase;
    // The state changes by way of the connection, not within this call, so an edit made straight
    // after it may still be ignored. Signing in offline leaves the account disconnected.
    connection.later([this] { connected = !connection.isOffline; });
    connection.tell(std::move(listener), stage::SignInEvent{connection.isOffline ? Phase::cancelled : Phase::loggedIn,
                                                            connection.isOffline});
}

void LocalGameServices::openSlot(const std::string& name, bool create,
                                 std::function<void(const stage::SaveSlot&)> listener) {
    // Starts as an error, which stands if nobody is signed in. A missing slot is an error unless
    // `create` is set; then it is reported with empty contents, and nothing is stored until
    // `saveSlot`.
    stage::SaveSlot slot{.name = name, .isError = true};
    if (connected) {
        const Slots& stored = account().slots;
        const auto found = stored.find(name);
        slot.isError = !create && found == stored.end();
        if (found != stored.end())
            slot.contents = found->second;
    }
    connection.tell(std::move(listener), std::move(slot));
}

void LocalGameServices::saveSlot(const stage::SaveSlot& slot, const std::string&) {
    // Larger contents are dropped without a report; in the file, `accountIn` would take them for
    // damage.
    if (slot.contents.size() <= largestSlot)
        change([&](Account& account) { account.slots[slot.name] = slot.contents; });
}

void LocalGameServices::submitScore(const std::string& leaderboardId, std::int64_t score) {
    change([&](Account& account) { keepBest(account.scores[leaderboardId], score); });
}

void LocalGameServices::unlockAchievement(const std::string& achievementId) {
    change([&](Account& account) { account.achievements.insert(achievementId); });
}

// Nothing needs fetching, as `showLeaderboard` reads the account itself; the listener is called
// even offline.
void LocalGameServices::loadLeaderboard(const std::string&, bool, std::function<void()> listener) {
    if (listener)
        connection.later(std::move(listener));
}

void LocalGameServices::showLeaderboard(const std::string& leaderboardId) {
    if (!connected)
        return;
    using Style = Dialog::Row::Style;
    const Account& account = this->account();
    std::vector<Dialog::Row> rows{{Style::heading, "Best runs"}};
    int place = 0;
    const auto board = account.scores.find(leaderboardId);
    // The set already runs from the best down, so counting gives the places: 900 and 700 become
    // No. 1 and No. 2. A board without scores leaves `place` at 0, which brings the line below.
    for (const std::int64_t score : board != account.scores.end() ? board->second : Scores{})
        rows.push_back({Style::plain, fmt::format("No. {}", ++place), fmt::format("{} m", score)});
    if (place == 0)
        rows.push_back({Style::plain, "Your next record will stand here."});

    if (!achievements.empty())
        rows.push_back({Style::heading, "Achievements"});
    // Goes through the game's own list, so locked achievements appear too, in the order in which
    // they were given.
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
