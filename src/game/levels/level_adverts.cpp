/*
 * Polls the advertising service on two repeating timers: one passes the rewarded video's readiness
 * to the panel, the other settles the top banner each second. The interstitial is considered only
 * when offerInterstitial is called.
 */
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
    // The house banner stands in for the network's, which may still come.
    const TopBanner banner = app.adverts.settleTopBanner();
    if (banner == TopBanner::network)
        cancelTimer(shownowbannertimer);
    // The counters are asked to move only when there is a banner, and the score is reprinted only
    // if they report true.
    if (banner != TopBanner::none &&
        level.counters.makeRoomForBanner({gfx.guipenny, gfx.guinugget, gfx.guipennyoverlay, gfx.guinuggetoverlay}))
        level.score->printAll();
}

void LevelAdverts::offerInterstitial() {
    // The draw comes last, so it is made only when an advert is ready.
    if (globals.adson && app.adverts.isReady(AdKind::interstitial) && interstitialIsDue())
        app.adverts.show(AdKind::interstitial);
}

} // namespace game
