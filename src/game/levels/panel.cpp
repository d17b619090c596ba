/*
 * Shows the game-over buttons and turns touches on them into actions. `listen` routes each
 * button's touches to `buttonListener`, which follows the press, gives feedback and calls `act` on
 * release. `sceneVars.touchActive` is shared by all buttons, so that one press at a time is
 * followed, and `isUsable` decides whether a press may have an effect.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"
#include "game/socialfeatures.hpp"

namespace game {

std::vector<Handle<Sprite>> Panel::buttons() const {
    return {gfx.btn_gomain, gfx.btn_vidcon, gfx.btn_heartcon, gfx.btn_tryagain, gfx.btn_tellfriend};
}

void Panel::listen() {
    for (const auto& button : buttons())
        button->onTouch = [this, &sprite = *button](const TouchEvent& event) { return buttonListener(event, sprite); };
}

void Panel::showButtons() {
    keepRowBelowHero();
    if (globals.secondLife)
        gfx.btn_heartcon->isVisible = false;
    tween(groups.buttons,
          {.alpha = 1, .time = 300ms, .delay = rules.panelFadeInDelay, .easing = Easing::inQuad, .tag = "btngroup"});
}

void Panel::keepRowBelowHero() const {
    // The row stands below the middle of the screen, which on a tall one is where the hero lies; on a short one it
    // goes no lower than the screen's bottom.
    constexpr double gapBelowGround = 16;
    const double ground = gfx.playerGroundObj->contentBounds().top;
    const Group& panel = *groups.buttons;
    const double top = panel.contentToLocal({0, ground + gapBelowGround}).y,
                 bottom = panel.contentToLocal({0, stage.screenBounds().bottom}).y;
    // Buttons only ever move down. With `top` 100, `bottom` 200 and a height of 40, the limit is
    // min(120, 180) = 120: a button at 90 goes to 120, one at 150 stays. With `bottom` 130 the
    // limit would be 110.
    for (const auto& button : {gfx.btn_gomain, gfx.btn_heartcon, gfx.btn_tryagain}) {
        const double half = button->height() / 2;
        button->y = std::max(button->y, std::min(top + half, bottom - half));
    }
}

void Panel::fadeOut(std::function<void()> then) const {
    // A fade-in may still be waiting or running under this tag; left alone, it would work on the
    // same alpha as the fade-out.
    stage.transitions.cancel("btngroup");
    tween(groups.buttons, {.alpha = 0,
                           .time = rules.panelFadeOutTime,
                           .delay = 1ms,
                           .easing = Easing::outQuad,
                           .onComplete = std::move(then)});
}

// The shifts are relative, a quarter of each button's own width, so every further call would push
// the two closer together.
void Panel::closeUpOnHeart() const {
    gfx.btn_gomain->x += gfx.btn_gomain->width() / 4;
    gfx.btn_tryagain->x -= gfx.btn_tryagain->width() / 4;
}

void Panel::updateHeart() {
    gfx.btn_heartcon->alpha = isUsable(*gfx.btn_heartcon) ? 1 : LevelData::dimmed;
}

void Panel::setVideoAvailable(bool isAvailable) {
    videoIsAvailable = isAvailable;
    gfx.btn_vidcon->alpha = isAvailable ? 1 : LevelData::dimmed;
    gfx.btn_vidcon->setFrame(isAvailable ? button::normal : LevelData::videoUnavailableFrame);
}

bool Panel::isUsable(const Sprite& button) const {
    if (button.name == "videolife")
        return videoIsAvailable;
    return button.name != "heartlife" || state.pennycount >= heartPrice;
}

bool Panel::buttonListener(const TouchEvent& event, Sprite& button) {
    const bool mayPress = sceneVars.tapsEnabled && !sceneVars.touchActive;
    const Press press = isUsable(button) ? followButton(event, button, mayPress) : followPress(event, mayPress);
    if (press == Press::none)
        return true;
    // This has to come before `act`: `leaveFor` sets the flag again to lock the buttons, and
    // clearing it afterwards would undo that lock.
    sceneVars.touchActive = press == Press::began;
    giveFeedback(button, press);
    // Asked anew, because the video may have become unavailable between the start of the press and
    // its release.
    if (press == Press::released && isUsable(button))
        act(button);
    return true;
}

void Panel::giveFeedback(Sprite& button, Press press) {
    if (press == Press::began && isUsable(button))
        playClick();
    // Whatever ends a press must undo exactly one sink, or the button would drift from its row.
    if (button.name != "share")
        button.y += press == Press::began ? button::sink : -button::sink;
}

void Panel::act(Sprite& button) {
    if (button.name == "mainmenu") {
        leaveFor(scene::mainmenu);
    } else if (button.name == "retry") {
        level.adverts->offerInterstitial();
        leaveFor(scene::level);
    } else if (button.name == "videolife") {
        app.adverts.show(AdKind::rewardedVideo);
    } else if (button.name == "heartlife") {
        buySecondLife();
        after(200ms, [this] { gfx.btn_heartcon->setFrame(button::normal); });
    } else {
        shareSocialInfo(app);
    }
}

void Panel::leaveFor(const char* sceneName) {
    sceneVars.touchActive = true; // no other button acts while the scene changes
    level.score->blendouttext();
    level.goToSceneDelayed(600ms, sceneName);
}

void Panel::buySecondLife() {
    // The heart can still be pressed while the panel fades.
    if (globals.secondLife)
        return;
    // `isUsable` has already required the full price, so 200 coins leave 0 and never a debt.
    // Without the check above, a second press with 400 coins would be charged as well.
    state.pennycount -= heartPrice;
    level.score->updateCoinDisplay();
    app.mySounds.play(app.mySounds.sfx.collect, channel::any, 1, 10ms);
    level.secondLife->grantSecondLife(SecondLife::Payment::gem);
}

} // namespace game
