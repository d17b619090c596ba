#pragma once

#include "host/connection.hpp"
#include "host/dialogs.hpp"
#include "stage/services.hpp"
#include "stage/tables.hpp"

namespace host {

struct Achievement {
    std::string id, title;
};

/// Stands in for a game-services provider. Its save slots, scores and achievements are one saved table, read at the
/// first call after the sign-in and kept. Of the file it reads only what the game uses, so what it writes is small.
class LocalGameServices : public stage::GameServices {
public:
    static constexpr const char* fileName = "game-services.json";
    /// The most that a slot holds.
    static constexpr std::size_t largestSlot = 4 << 10;

    /// `tables` gives the game's own, so that the player hears of a failed write only once.
    LocalGameServices(Connection connection, Dialogs& dialogs, std::function<stage::Tables&()> tables);
    ~LocalGameServices() override;

    void start(SignInListener listener) override;
    void signIn(bool userInitiated, SignInListener listener) override;
    bool isConnected() const override { return connected; }
    void openSlot(const std::string& name, bool create, std::function<void(const stage::SaveSlot&)> listener) override;
    void saveSlot(const stage::SaveSlot& slot, const std::string& description) override;
    void submitScore(const std::string& leaderboardId, std::int64_t score) override;
    void loadLeaderboard(const std::string& leaderboardId, bool reload, std::function<void()> listener) override;
    void showLeaderboard(const std::string& leaderboardId) override;
    void unlockAchievement(const std::string& achievementId) override;

    /// What the game uses, as a provider knows it from the maker's account: nothing else is read. The leaderboard lists
    /// the achievements under the scores.
    std::vector<std::string> leaderboards, slots;
    std::vector<Achievement> achievements;

private:
    struct Account;
    /// What the game uses of `table`. Each value is read on its own, so that one of the wrong kind, or no distance, or
    /// too large, costs only itself; `isDamaged` tells that there was one.
    Account accountIn(const nlohmann::json& table, bool& isDamaged) const;
    Account read() const;
    /// What the game uses of the table that a save finds in the file, which is kept aside where a value of it is of the
    /// wrong kind.
    Account standingIn(const nlohmann::json& standing) const;
    /// What stands in the file, with what this game changed since it last read or saved it: the best five of both
    /// boards, every achievement that either earned, and a slot where this game wrote it or none stands. So a second
    /// game on the same folder loses nothing of the first's.
    Account joined(const std::optional<nlohmann::json>& standing) const;
    Account& account();
    void change(const std::function<void(Account&)>& edit);

    Connection connection;
    Dialogs& dialogs;
    std::function<stage::Tables&()> tables;
    bool connected = false;
    /// What the game holds, and what it last read from the file or saved in it.
    std::unique_ptr<Account> kept, synced;
};

} // namespace host
