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

void LevelAdverts::checkifbannerisavailableandshowit() {
    if (!globals.adson)
        return;
    if (app.adverts.isReady(AdKind::banner)) {
        cancelTimer(shownowbannertimer);
        app.adverts.showBanner();
        makeRoomForBanner();
    } else if (globals.harvelockbanner->isVisible && !hasRoomForBanner) {
        // The house banner stands in for the network's, which may still come, and takes the same room.
        globals.bheight = Adverts::bannerHeight;
        makeRoomForBanner();
    }
}

void LevelAdverts::makeRoomForBanner() {
    hasRoomForBanner = true;
    level.counters.makeRoomForBanner({gfx.guipenny, gfx.guinugget, gfx.guipennyoverlay, gfx.guinuggetoverlay});
    level.score->printAll();
}

void LevelAdverts::offerInterstitial() {
    if (globals.adson && app.adverts.isReady(AdKind::interstitial) && interstitialIsDue())
        app.adverts.show(AdKind::interstitial);
}

} // namespace game
