/*
 * Decides when the menu may start and which adverts appear around it. `onShow` either starts the
 * menu at once or polls until the start screen may go, and both ways pass through `endWait`.
 * Adverts that are ready are shown, and missing ones are requested for a later moment. The globals
 * carry the state that outlives a visit, while the timers and the poll count belong to this one.
 */
#include "game/app.hpp"
#include "game/menu/mainmenu.hpp"

namespace game {
namespace {

constexpr Millis signInPollPeriod = 300ms;
// Caps the wait at 36 polls of 300 ms, or 10.8 s, after which the menu starts even if
// `timerToRemoveLoadingScreen` is still unset.
constexpr int mostPolls = 36;

} // namespace

void MenuServices::onShow() {
    menu.startMenu();
}

void MenuAdverts::onStatisticsLoaded() {
    app.gameServices.loadDataSnap();
}

void MenuAdverts::onShow() {
    globals.startscreenimg->toFront();
    menu.watchForReward(Visit::videoReward);
    if (globals.timerToRemoveLoadingScreen)
        endWait();
    else
        signInPoll = every(signInPollPeriod, [this] { checkgpgsinitvalue(); });

    app.adverts.loadUnlessReady(AdKind::rewardedVideo);
    if (!globals.theveryfirststart)
        showAdverts();
    makeRoomForBanner();
}

void MenuAdverts::checkgpgsinitvalue() {
    // The exchange is reached once `admobinitactive` is set and lets `start` through a single
    // time, however many polls follow.
    if (globals.admobinitactive && !std::exchange(gameServicesStarted, true))
        app.gameServices.start();
    if (globals.timerToRemoveLoadingScreen || ++polls == mostPolls)
        endWait();
}

void MenuAdverts::endWait() {
    // The poll must end before the menu starts, or its next tick with the flag set would call
    // `startMenu` again.
    cancelTimer(signInPoll);
    if (globals.timerToRemoveLoadingScreen)
        app.gameServices.loadDataSnap();
    menu.startMenu();
}

void MenuAdverts::showAdverts() {
    Adverts& adverts = app.adverts;
    globals.harvelockbanner->isVisible = globals.adson;
    globals.bheight = globals.adson ? Adverts::bannerHeight : 0;
    if (!globals.adson) {
        if (adverts.isReady(AdKind::banner))
            adverts.service().hideBanner();
        return;
    }
    if (adverts.isReady(AdKind::banner))
        adverts.showBanner();
    else
        adverts.load(AdKind::banner);

    if (adverts.isReady(AdKind::interstitial))
        after(80ms, [&adverts] { adverts.show(AdKind::interstitial); });
    else
        adverts.load(AdKind::interstitial);
}

void MenuAdverts::makeRoomForBanner() {
    menu.counters.makeRoomForBanner({gfx.guipenny, gfx.guinugget});
}

void MenuAdverts::onFirstIntro() {
    if (!std::exchange(globals.veryfirstgamestart, false))
        return;
    if (!globals.admobinitactive)
        app.adverts.start();
    bannerPoll = every(1000ms, [this] { checkifbannerisavailableandshowit(); });
}

void MenuAdverts::checkifbannerisavailableandshowit() {
    // The house banner stands in for the network's, which may still come.
    const TopBanner banner = app.adverts.settleTopBanner();
    if (banner == TopBanner::network)
        cancelTimer(bannerPoll);
    if (banner != TopBanner::none)
        makeRoomForBanner();
}

void MenuAdverts::onFirstWalkEnded() {
    if (!globals.ZibrastWasViewed)
        slideInBottomAdvert(1200ms);
}

void MenuAdverts::slideInBottomAdvert(Millis delay) {
    // The slide is relative, lifting the advert by its own height from where it stands. Without
    // the parking, a repeated call would push it higher each time.
    app.houseAdverts.parkBottomAdvert();
    Group& advert = *globals.group_ZBwerbung;
    advert.isVisible = true;
    advert.toFront();
    tween(advert, {.y = advert.y - advert.height(), .time = 1200ms, .delay = delay, .easing = Easing::outQuad});
}

void MenuAdverts::onHandOver() {
    if (!globals.adson || globals.theveryfirststart)
        return;
    if (app.adverts.isReady(AdKind::interstitial))
        app.adverts.show(AdKind::interstitial);
    else
        app.adverts.load(AdKind::interstitial);
}

} // namespace game
