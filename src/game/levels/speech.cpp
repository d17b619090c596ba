/*
 * Keeps the hero's body and head going by choosing the next sequence whenever one ends, and shows
 * his balloon. Talking sets a flag that the next stride reads; the end of a crash picks a pose and
 * a line whose balloon has no closing timer.
 */
#include "game/levels/speech.hpp"

namespace game {
namespace {

struct AfterCrash {
    const char* sequence;
    Point balloonOffset;
};

constexpr std::array<AfterCrash, 3> afterCrash{
    {{"aftercrash1", {4, 6}}, {"aftercrash2", {4, 8}}, {"aftercrash3", {6, 8}}}};

} // namespace

void Speech::start() {
    Talker::start();
    gfx.playerbody->onSprite = [this](const SpriteEvent& event) { onBodySprite(event); };
}

void Speech::onBodySprite(const SpriteEvent& event) {
    Sprite& body = event.target;
    if (!hasEnded(event))
        return;
    if (isOneOf(body, {"running", "runblink", "runtalk"})) {
        body.play(nextStride(random(6) == 2));
    } else if (isOneOf(body, {"helmetrun", "gunrun"})) {
        body.play();
    } else if (isOneOf(body, {"crash", "exp_crash"})) {
        // random counts from 1, so the three draws become the indices 0 to 2. After exp_crash only
        // the balloon offset of the pose is used.
        const AfterCrash& pose = afterCrash.at(random(afterCrash.size()) - 1);
        body.play(body.sequence() == "crash" ? pose.sequence : "afterexp_crash");
        showTextWhileRunning(random(lines::firstAfterCrash, lines::lastAfterCrash), Closing::never, pose.balloonOffset);
    }
}

void Speech::onHeadSprite(const SpriteEvent& event) {
    Sprite& head = event.target;
    // While the body runs, the head chains its own strides. A blink follows runtalk, unless he is
    // still talking, which takes precedence in nextStride.
    if (!isOneOf(*gfx.playerbody, {"running", "helmetrun", "gunrun"}))
        Talker::onHeadSprite(event);
    else if (hasEnded(event) && isOneOf(head, {"running", "runblink", "runtalk"}))
        head.play(nextStride(head.sequence() == "runtalk" || random(2) == 2));
}

void Speech::showTalkFace() {
    isTalking = true;
    // During a plain stride the flag is enough: switching the face now would break off the pass
    // that is playing.
    if (gfx.playerbody->sequence() != "running")
        Talker::showTalkFace();
}

void Speech::stopTalkFace() {
    isTalking = false;
    if (gfx.playerbody->sequence() != "running")
        Talker::stopTalkFace();
}

void Speech::openBalloonSoon() {
    after(10ms, [this] { showBalloon(); });
}

void Speech::showTextWhileRunning(int line, Closing closing, Point offset) {
    gfx.bubbletext->setFrame(line);
    showBalloon(closing, offset);
}

void Speech::showBalloon(Closing closing, Point offset) {
    balloonOffset = offset;
    if (growBalloon() && closing == Closing::soon)
        after(3000ms, [this] { hideBalloon(); });
}

void Speech::hideBalloon() {
    // The offset stays for 600 ms more, so that a balloon still closing does not jump to its usual
    // place.
    if (balloonIsOpen())
        after(600ms, [this] { balloonOffset = {}; });
    Talker::hideBalloon();
}

} // namespace game
