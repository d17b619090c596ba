#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {

void LevelAdverts::startVideoCheck() {
    every(globals.timeToLookForReward, [this] { videolistenerAdmobReward(); });
}

void LevelAdverts::videolistenerAdmobReward() const {
    level.panel->setVideoAvailable(app.adverts.isReady(AdKind::rewardedVideo));
}

void LevelAdverts::startRewardWatcher() {
    level.watchForReward(rules.videoReward);
}

void LevelAdverts::startBannerCheck() {
    shownowbannertimer = every(1000ms, [this] { checkifbannerisavailableandshowit(); });
}

void LevelAdverts::checkifbannerisavailableandshowit() const {
    if (!globals.adson || !app.adverts.isReady(AdKind::banner))
        return;
    cancelTimer(shownowbannertimer);
    app.adverts.showBanner();
    level.counters.makeRoomForBanner({gfx.guipenny, gfx.guinugget, gfx.guipennyoverlay, gfx.guinuggetoverlay});
    level.score->printAll();
}

void LevelAdverts::offerInterstitial() {
    if (globals.adson && app.adverts.isReady(AdKind::interstitial) && interstitialIsDue())
        app.adverts.show(AdKind::interstitial);
}

} // namespace game
