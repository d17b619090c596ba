#pragma once

#include "game/common/talker.hpp"

namespace game {

/// The hero's talk in the level, where he may be running or lying on the ground, and the chaining of his sequences.
class Speech : public Talker {
public:
    using Talker::Talker;

    void start();
    void hideBalloon() override;

    /// Where the balloon stands beside its usual place.
    Point balloonOffset;

private:
    enum class Closing { soon, never };

    void showBalloon(Closing closing = Closing::soon, Point offset = {});
    void showTextWhileRunning(int line, Closing closing, Point offset);
    void openBalloonSoon() override;
    void showTalkFace() override;
    void stopTalkFace() override;
    void onHeadSprite(const SpriteEvent& event) override;
    void onBodySprite(const SpriteEvent& event);

    /// The next pass of the run: talking, blinking or plain.
    const char* nextStride(bool blinks) const { return isTalking ? "runtalk" : blinks ? "runblink" : "running"; }

    bool isTalking = false;
};

} // namespace game
