/*
 * Holds the two overlap tests used in play and the handling of the settings buttons. A touch goes
 * through settingsButtonListener(), which tracks the one held button and on release passes its
 * name to act(). From there the action opens a link, shows an alert, starts a video or switches
 * the music and signals that.
 */
#include "game/gamelogic.hpp"

#include "game/app.hpp"
#include "game/buttons.hpp"
#include "game/socialfeatures.hpp"

namespace game {

bool RectCol(const Handle<DisplayObject>& a, const Handle<DisplayObject>& b) {
    if (!a || !b)
        return false;
    const stage::Bounds shared = a->contentBounds().intersection(b->contentBounds());
    // Rounding down lets edges meet across a fraction of a unit: a left of 10.6 and a right of
    // 10.2 both become 10 and count as touching.
    return floor(shared.left) <= floor(shared.right) && floor(shared.top) <= floor(shared.bottom);
}

bool RectCircleCol(const DisplayObject& rect, const Handle<DisplayObject>& obj) {
    if (!obj)
        return false;
    constexpr double radius = 3;
    const Point corner = rect.localToContent(), origin = obj->localToContent();
    // The distance from the circle's centre to the nearest point of the box along one axis, and 0
    // within its span. For a box from 0 to 40, a centre at 42 gives |42 - 20| - 20 = 2.
    const auto gap = [](double centre, double from, double length) {
        return std::max(0.0, std::abs(centre - (from + length / 2)) - length / 2);
    };
    const double dx = gap(origin.x + radius, corner.x, rect.width());
    const double dy = gap(origin.y + radius, corner.y, rect.height());
    // Comparing squares needs no root. Gaps of 2 and 2 give 8, within 9, and hit; gaps of 3 and 1
    // give 10 and miss.
    return dx * dx + dy * dy <= radius * radius;
}

bool GameLogic::settingsButtonListener(const TouchEvent& event, Sprite& button) {
    const Press press = followButton(event, button, !heldButton);
    // `Press::none` must leave the handle alone, or the button would be forgotten while still
    // held. Any other result but a beginning frees it for the next button.
    if (press != Press::none)
        heldButton = press == Press::began ? Handle(button) : Handle<Sprite>();
    if (press == Press::released) {
        act(button.name);
        after(60ms, [released = Handle(button)] { released->setFrame(button::normal); });
    }
    return true;
}

// The names are matched exactly, and one that is not listed here does nothing.
void GameLogic::act(const std::string& name) {
    if (name == "ranking") {
        if (app.gameServices.isConnected())
            app.gameServices.showLeaderboard();
        else
            note("There is no connection to the Game Network!");
    } else if (name == "friends") {
        shareSocialInfo(app);
    } else if (name == "music") {
        // Switched before the signal, so that listeners read the new value.
        globals.musicOn = !globals.musicOn;
        musicSwitched.emit();
    } else if (name == "rate") {
        askToOpen({"Please rate!",
                   "If you like Mr. Tobrel, please rate it now in the store. This will help us improving the game with "
                   "updates!",
                   {"RATE NOW!", "No"}},
                  app.settings.gameurl);
    } else if (name == "watchad") {
        if (app.adverts.isReady(AdKind::rewardedVideo))
            app.adverts.show(AdKind::rewardedVideo);
        else
            note("There is no video loaded yet to show now!");
    } else if (name == "twitter") {
        stage.device.system.openURL(app.settings.socialPage);
    } else if (name == "more") {
        askToOpen({"More Games!",
                   "Please download our apps for kids and help us this way creating more content for Mr. Tobrel.",
                   {"GET APPS!", "No"}},
                  app.settings.harvelock);
    } else if (name == "support") {
        stage.device.system.openURL(app.settings.blogPage);
    }
}

void GameLogic::note(const char* message) const {
    stage.device.system.showAlert({"Please note:", message, {"OK!"}});
}

void GameLogic::askToOpen(stage::Alert question, const std::string& link) const {
    // The link is copied into the callback, because the player answers after this call's reference
    // may have ended.
    stage.device.system.showAlert(
        askBeforeGoing(std::move(question), [this, link] { stage.device.system.openURL(link); }));
}

} // namespace game
