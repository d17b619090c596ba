/*
 * Loads and shows adverts, and keeps the top banner and `bheight` in step. `start` registers the
 * listener, and its init event sets `admobinitactive`, without which `load` and `show` return at
 * once. After that the listener reloads what has been used up. The house banner stands in while
 * the network has none to show.
 */
#include "game/adverts.hpp"

#include "game/app.hpp"

namespace game {

void Adverts::start() {
    service().start([this](const stage::AdEvent& event) { admobListener(event); }, app.settings.admobAppID,
                    globals.testModeValue);
}

void Adverts::load(AdKind kind) const {
    if (!globals.admobinitactive)
        return;
    const Settings& ids = app.settings;
    service().load(kind, {.adUnitId = kind == AdKind::banner         ? ids.admobBannerID
                                      : kind == AdKind::interstitial ? ids.admobInterstitialID
                                                                     : ids.admobRewardedVideoID,
                          .childDirected = false});
}

void Adverts::loadUnlessReady(AdKind kind) const {
    if (!isReady(kind))
        load(kind);
}

void Adverts::show(AdKind kind) const {
    if (globals.admobinitactive)
        service().show(kind);
}

// The house banner is hidden here, which `settleTopBanner` and the error branch of the listener
// later read as a sign that it is not in use.
void Adverts::showBanner() const {
    show(AdKind::banner);
    globals.bheight = bannerHeight;
    globals.harvelockbanner->isVisible = false;
}

// The network's banner wins over the house banner. Where the answer is `none`, `bheight` keeps its
// old value.
TopBanner Adverts::settleTopBanner() const {
    if (!globals.adson)
        return TopBanner::none;
    if (isReady(AdKind::banner)) {
        showBanner();
        return TopBanner::network;
    }
    if (!globals.harvelockbanner->isVisible)
        return TopBanner::none;
    globals.bheight = bannerHeight;
    return TopBanner::house;
}

void Adverts::admobListener(const stage::AdEvent& event) {
    using Phase = stage::AdEvent::Phase;
    if (event.isError) {
        if (globals.adson && !globals.harvelockbanner->isVisible)
            app.houseAdverts.showBannerInFront();
        start();
    } else if (event.phase == Phase::init) {
        // Set before the loads below, since `load` does nothing while it is false.
        globals.admobinitactive = true;
        if (globals.adson) {
            load(AdKind::banner);
            load(AdKind::interstitial);
        }
        // The rewarded video is loaded even with `adson` off; only the banner and the interstitial
        // depend on that.
        load(AdKind::rewardedVideo);
    } else if (event.phase == Phase::closed) {
        if (globals.adson)
            load(AdKind::interstitial);
        // A closed advert may have been of another kind, so a video that is still loaded is kept.
        loadUnlessReady(AdKind::rewardedVideo);
    } else if (event.phase == Phase::reward) {
        globals.rewardWatched = true;
        load(AdKind::rewardedVideo);
    }
}

} // namespace game
