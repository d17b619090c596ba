#pragma once

#include "game/common/scene_data.hpp"

namespace game {

/// The frames of the hero's lines that the scenes ask for.
namespace lines {
constexpr int firstAfterCrash = 2, lastAfterCrash = 4;
constexpr int longWait = 6, endOfWalk = 7, birdsArrive = 8;
constexpr int lastIdle = 12, greeting = 13;
} // namespace lines

/// The hero's face and speech balloon: he blinks, looks about, and chatters when he is left waiting.
/// The menu and the level each say when the balloon opens.
class Talker : protected Piece {
public:
    Talker(App& app, const SceneGfx& gfx) : Piece(app), gfx(gfx) {}

    /// Sets the balloon, the body and the head playing.
    void start();
    void blinkEyes() const;

    /// These two show nothing once a run has started.
    virtual void showText(int line);
    void showRandomText();
    virtual void hideBalloon();

    /// Looks every five seconds whether the player has been idle for long.
    void checkIdleChatter();
    void noteActivity() { idleSince = stage.wallClock(); }

protected:
    virtual void openBalloonSoon() = 0;
    virtual void showTalkFace();
    virtual void stopTalkFace();
    virtual void onHeadSprite(const SpriteEvent& event);

    bool balloonIsOpen() const { return gfx.comicballoon->sequence() == "grow"; }

    /// False when the balloon is open or still closing.
    bool growBalloon() const;

    const SceneGfx& gfx;

private:
    void onBalloonSprite(const SpriteEvent& event);
    void say(int line);
    void moveMouth() const;
    void restFace() const;
    bool faceIsIdle() const;

    std::chrono::seconds idleSince = stage.wallClock();
};

} // namespace game
