/*
 * Turns touches on the menu's buttons into a scene change or a popup. `buttonListener` follows the
 * press, `act` picks the action by the button's name, and `toggle` opens or closes the popup in
 * steps that call back. `isBusy` links them: it is set by a press and cleared when the popup's
 * movement ends.
 */
#include "game/app.hpp"
#include "game/buttons.hpp"
#include "game/menu/mainmenu.hpp"

namespace game {

void MenuButtons::listen() {
    for (const auto& button : {gfx.btn_play, gfx.btn_info, gfx.btn_settings, gfx.btn_cancel})
        button->onTouch = [this, &sprite = *button](const TouchEvent& event) { return buttonListener(event, sprite); };
    for (const auto& button : gfx.settingsButtons)
        button->onTouch = [this, &sprite = *button](const TouchEvent& event) {
            return app.gamelogic.settingsButtonListener(event, sprite);
        };
    gfx.popupBG->onTouch = [this](const TouchEvent& event) { return onOverlayTouch(event); };
    // The overlay is raised first and the advert after it; in the other order the overlay would
    // cover the advert.
    gfx.popupBG->toFront();
    menu.services->keepAdvertInFront();
}

bool MenuButtons::buttonListener(const TouchEvent& event, Sprite& button) {
    const Press press = followButton(event, button, !isBusy);
    // Sliding off frees the buttons again, but a release leaves them busy until the callbacks in
    // `toggle` clear the flag. After play nothing here clears it, so the wait for the level takes
    // no second press.
    if (press != Press::none)
        isBusy = press != Press::slidOff;
    if (press == Press::released)
        act(button.name);
    return true;
}

bool MenuButtons::onOverlayTouch(const TouchEvent& event) {
    if (event.phase == stage::TouchPhase::began)
        menu.speech.noteActivity();
    holdUntilRelease(event);
    return true;
}

void MenuButtons::act(const std::string& name) {
    if (name == "cancel")
        stage.print("cancel");
    if (name == "play")
        menu.startScene(600ms, scene::level);
    else if (name == "info" || (name == "cancel" && info.isOpen()))
        showPopup();
    else
        toggleSettingsPopup();
}

void MenuButtons::showPopup() {
    toggle(
        info, gfx.btn_info, [this] { startInfoShow(); }, [this] { toggleInfoBalloon(); });
}

void MenuButtons::toggleSettingsPopup() {
    toggle(
        settings, gfx.btn_settings, [] {}, [] {});
}

void MenuButtons::toggle(Popup& popup, const Handle<Sprite>& opener, const Popup::Step& onArrived,
                         const Popup::Step& onHidden) {
    if (popup.isOpen()) {
        const auto restoreMenu = [this, onHidden] {
            gfx.btn_tap->isVisible = true;
            onHidden();
        };
        popup.close(restoreMenu, [this] { isBusy = false; });
        return;
    }
    const auto showWindow = [this, opener] {
        gfx.btn_tap->isVisible = false;
        // Both popups use the same group, so each opening sets the visibility of both windows.
        // This relies on `isOpen` being true already when `open` calls this step.
        gfx.popupmainwindow->isVisible = info.isOpen();
        gfx.popupmainwindow2->isVisible = groups.settingButtons->isVisible = settings.isOpen();
        opener->setFrame(button::normal);
    };
    popup.open(showWindow, [this, onArrived] {
        isBusy = false;
        onArrived();
    });
}

void MenuButtons::startInfoShow() {
    toggleInfoBalloon();
    stage.print("button should work now");
    gfx.popupTVflimmer->play();
    after(2000ms, [this] {
        // Closing the popup does not stop the scroll. Without the cancel, a second opening would
        // leave two chains moving the same image.
        stage.transitions.cancel("credits");
        gfx.popupTVimage->y = MenuData::creditsStart;
        scrollCredits();
    });
}

void MenuButtons::toggleInfoBalloon() const {
    if (gfx.comicballoon2->sequence() == "grow") {
        gfx.bubbletext2->isVisible = false;
        gfx.comicballoon2->play("disappear");
        return;
    }
    gfx.comicballoon2->play("grow");
    after(400ms, [this] {
        gfx.bubbletext2->isVisible = true;
        gfx.bubbletext2->play("autotext");
    });
}

void MenuButtons::scrollCredits() {
    constexpr double screenHeight = 80;
    Image& credits = *gfx.popupTVimage;
    // Starts over once the end of the credits has passed. With the image 390 tall the limit is -40
    // - 390 + 80 = -350, so a round covers 310 in 1240 steps of 0.25, each taking 62 ms with its
    // delay.
    if (credits.y <= MenuData::creditsStart - credits.height() + screenHeight)
        credits.y = MenuData::creditsStart;
    tween(credits, {.y = credits.y - 0.25, .time = 60ms, .delay = 2ms, .tag = "credits", .onComplete = [this] {
                        scrollCredits();
                    }});
}

} // namespace game
