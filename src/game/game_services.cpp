/*
 * Signs the player in to the game services and carries the best distance between
 * `state.highscore`, the leaderboard and the cloud slot. The listener that start() hands over
 * leads to signIn(), and a successful answer loads the slot once. Saving and loading both open the
 * slot first and do their work in the callback, where a failed opening ends them quietly.
 */
#include "game/game_services.hpp"

#include "game/app.hpp"

#include <charconv>

namespace game {
namespace {

/// 0 for a text that is no number; a number too large to hold stops at the limit, as every counter does.
Count parseCount(std::string_view text) {
    Count value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be a number: "12x" stops before the x and gives 0. An empty text stops
    // at its end at once, so it passes this test and leaves `value` at 0.
    if (stop != end)
        return 0;
    // from_chars consumes all the digits of a number that is too large but does not write `value`,
    // so the limit has to be chosen here.
    if (error == std::errc::result_out_of_range)
        return text.starts_with('-') ? 0 : std::numeric_limits<Count>::max();
    return value;
}

} // namespace

void GameServices::start() {
    if (app.isAndroid())
        platform().start([this](const stage::SignInEvent& event) { GameServiceListener(event); });
}

bool GameServices::isConnected() const {
    return app.isAndroid() && platform().isConnected();
}

void GameServices::GameServiceListener(const stage::SignInEvent& event) {
    if (event.isError)
        return;
    // An event with an error has returned above, so it does not use up the one sign-in that asks
    // the player.
    const bool userInitiated = std::exchange(globals.FirstTime, false);
    if (userInitiated || event.phase == stage::SignInEvent::Phase::loggedIn)
        platform().signIn(userInitiated, [this](const stage::SignInEvent& answer) { gpgsLoginListener(answer); });
}

void GameServices::gpgsLoginListener(const stage::SignInEvent& event) const {
    const bool succeeded = event.phase == stage::SignInEvent::Phase::loggedIn && !event.isError;
    // The flag is exchanged only after a success, so a failed answer leaves a later one free to
    // load the slot.
    if (succeeded && !std::exchange(globals.timerToRemoveLoadingScreen, true))
        loadDataSnap();
}

void GameServices::saveDataSnap(Count best) const {
    if (!isConnected())
        return;
    platform().openSlot(slotName, true, [this, best](stage::SaveSlot slot) {
        if (slot.isError)
            return;
        slot.contents = std::to_string(best);
        platform().saveSlot(slot, "Save slot " + slot.name);
    });
}

void GameServices::loadDataSnap() const {
    if (!isConnected())
        return;
    platform().openSlot(slotName, false, [this](const stage::SaveSlot& slot) {
        if (slot.isError)
            return;
        // Taking the larger one keeps a better local score that was reached before the cloud
        // answered.
        state.highscore = std::max(state.highscore, parseCount(slot.contents));
        stage.print("Highscore is: " + std::to_string(state.highscore));
    });
}

void GameServices::reportBest(Count best) const {
    if (!isConnected())
        return;
    platform().submitScore(app.settings.leaderboardID, best);
    saveDataSnap(best);
}

void GameServices::showLeaderboard() const {
    if (isConnected())
        platform().loadLeaderboard(app.settings.leaderboardID, true,
                                   [this] { platform().showLeaderboard(app.settings.leaderboardID); });
}

void GameServices::checkforAchievements(Count metres) const {
    for (const auto& achievement : app.settings.achievements)
        if (achievement.metres == metres && isConnected())
            platform().unlockAchievement(achievement.id);
}

} // namespace game
