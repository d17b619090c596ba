/*
 * Keeps the theme and the music button's mark in step with `musicOn`: `start` sets both, and later
 * the listener compares the mark with the flag to notice a switch.
 */
#include "game/menu/menu_music.hpp"

#include "game/app.hpp"

namespace game {

void MenuMusic::start() {
    listener = app.gamelogic.createsoundlistener([this] { soundListener(); });
    gfx.deactive2->isVisible = !globals.musicOn;
    if (globals.musicOn)
        onSwitched();
}

void MenuMusic::onReturn() {
    stage.audio.pause(app.mySounds.sfx.chase);
    stage.audio.rewind(app.mySounds.sfx.chase);
}

void MenuMusic::soundListener() {
    // The mark shows while music is off, so equal values mean that the flag has changed since.
    if (gfx.deactive2->isVisible != globals.musicOn)
        return;
    gfx.deactive2->isVisible = !globals.musicOn;
    onSwitched();
}

void MenuMusic::onSwitched() {
    stage.audio.stopAll();
    if (globals.musicOn)
        app.playTheme();
    else
        stage.audio.dispose(globals.maintheme);
}

} // namespace game
