/*
 * Leads from the opened scene to the running hero by one of three paths. The first begin of a
 * launch shows the tutorial, whose closing calls startLevelIntro; later ones call it directly.
 * From there, a visit from the main menu waits for the first tap, while a retry enables the taps
 * and starts the run at once. On both paths the spawner is recycling before the hero listens.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {

void Intro::begin() {
    // Reads and clears the flag in one step, so the next begin goes straight to startLevelIntro.
    if (std::exchange(globals.firstrun, false))
        showTutorialPopup();
    else
        startLevelIntro();
}

void Intro::startLevelIntro() {
    forbidTallStacksFor(14s);
    stage.audio.pause(globals.maintheme);
    stage.audio.rewind(globals.maintheme);
    app.mySounds.playRunMusic(app.mySounds.sfx.chase);

    if (std::exchange(globals.comingFromMain, false)) {
        // Each bird starts after its own random delay, so the flock does not move in step. The
        // handle is captured by copy because the timer fires after the loop has ended.
        for (const auto& bird : data.birds)
            after(randomTime(1, 860), [bird] { bird->play(); });
        waitForFirstTap();
        return;
    }
    level.spawner->startRecycling();
    sceneVars.tapsEnabled = true;
    level.hero->listenForTaps();
    groups.gui->alpha = 1;
    level.runStart.startGameRetry();
}

void Intro::waitForFirstTap() {
    level.spawner->startRecycling();
    gfx.tap->play();
    level.speech.checkIdleChatter();
    after(1000ms, [this] { level.speech.blinkEyes(); });
    after(1200ms, [this] {
        gfx.playerbody->play("standing");
        level.speech.showText(lines::greeting);
    });
    sceneVars.tapsEnabled = true;
    // The hero listens only once the fade is complete, about 101 ms from here, although
    // tapsEnabled is already set.
    tween(groups.gui, {.alpha = 1, .time = 100ms, .delay = 1ms, .onComplete = [this] { level.hero->listenForTaps(); }});
}

void Intro::showTutorialPopup() {
    data.makePopupBackdrop(level.view, gfx);
    data.makePopupGroup(level.view, gfx, groups);
    groups.popup->y = floor(1.5 * H + 0.6 * level.bannerOffset());
    gfx.popupmainwindow2 = newImage(*groups.popup, "images/tutorialpopup.png", LevelData::popupWindow.width,
                                    LevelData::popupWindow.height);
    gfx.btn_cancel->toFront();
    gfx.btn_cancel->onTouch = [this](const TouchEvent& event) { return tutorialListener(event); };
    gfx.popupBG->onTouch = [this](const TouchEvent& event) { return onPopupBackgroundTouch(event); };
    tutorial.open({}, {});
}

bool Intro::tutorialListener(const TouchEvent& event) {
    const Press press = followButton(event, *gfx.btn_cancel, tutorial.isOpen());
    if (press == Press::began)
        playClick();
    else if (press == Press::released && tutorial.isOpen())
        closeTutorial();
    return true;
}

void Intro::closeTutorial() {
    // Passed as the callback of close, so the music and the run wait for the popup.
    tutorial.close({}, [this] { startLevelIntro(); });
}

bool Intro::onPopupBackgroundTouch(const TouchEvent& event) {
    if (event.phase == stage::TouchPhase::began)
        level.speech.noteActivity();
    holdUntilRelease(event);
    return false;
}

} // namespace game
