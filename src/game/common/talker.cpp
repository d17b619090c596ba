/*
 * Runs the hero's face and balloon from the ends of their sequences, with the sequence names as
 * the only state. A line is set as a frame, the derived class opens the balloon, and the text and
 * mouth appear once "grow" has ended. `start` must come first, as it connects the handlers.
 */
#include "game/common/talker.hpp"

namespace game {
namespace {

// Repeats are weights: with an even draw, "blink" comes three times in eight, "normal" twice, and
// each look once.
constexpr std::array idleFaces{"lookaround", "lookingleft", "lookingright", "normal",
                               "normal",     "blink",       "blink",        "blink"};
constexpr int talkSequences = 6;
constexpr auto patience = 45s;

} // namespace

void Talker::start() {
    gfx.comicballoon->onSprite = [this](const SpriteEvent& event) { onBalloonSprite(event); };
    gfx.playerhead->onSprite = [this](const SpriteEvent& event) { onHeadSprite(event); };
    for (const auto& sprite : {gfx.comicballoon, gfx.playerbody, gfx.playerhead})
        sprite->play();
}

bool Talker::faceIsIdle() const {
    return isOneOf(*gfx.playerhead, {"normal", "blink", "lookaround", "lookingleft", "lookingright"});
}

void Talker::blinkEyes() const {
    if (gfx.playerhead->sequence() == "normal")
        gfx.playerhead->play(idleFaces.at(random(idleFaces.size()) - 1));
}

void Talker::restFace() const {
    // "normal" has to come first, because `blinkEyes` leaves any other face alone.
    gfx.playerhead->play("normal");
    blinkEyes();
}

void Talker::moveMouth() const {
    gfx.playerhead->play("talkseq" + std::to_string(random(talkSequences)));
}

void Talker::showTalkFace() {
    if (faceIsIdle())
        moveMouth();
}

void Talker::stopTalkFace() {
    restFace();
}

void Talker::onHeadSprite(const SpriteEvent& event) {
    if (!hasEnded(event))
        return;
    if (faceIsIdle())
        restFace();
    else if (event.target.sequence().starts_with("talkseq"))
        moveMouth();
}

void Talker::showText(int line) {
    say(line);
}

void Talker::showRandomText() {
    say(random(lines::lastIdle));
}

void Talker::say(int line) {
    if (globals.gameRunning)
        return;
    gfx.bubbletext->setFrame(line);
    openBalloonSoon();
}

bool Talker::growBalloon() const {
    if (gfx.comicballoon->sequence() != "invisible")
        return false;
    gfx.comicballoon->play("grow");
    return true;
}

void Talker::hideBalloon() {
    if (!balloonIsOpen())
        return;
    gfx.bubbletext->isVisible = false;
    gfx.comicballoon->play("disappear");
    stopTalkFace();
}

void Talker::onBalloonSprite(const SpriteEvent& event) {
    if (!hasEnded(event))
        return;
    if (balloonIsOpen()) {
        gfx.bubbletext->isVisible = true;
        showTalkFace();
    } else {
        // The balloon is ready to grow again only from here on, since `growBalloon` insists on
        // "invisible".
        gfx.comicballoon->setSequence("invisible");
    }
}

void Talker::checkIdleChatter() {
    // Activity is noted afterwards, so the wait begins anew and the next check does not repeat the
    // line.
    if (stage.wallClock() > idleSince + patience) {
        showText(lines::longWait);
        noteActivity();
        every(
            10s, [this] { showRandomText(); }, 3);
    }
    after(5s, [this] { checkIdleChatter(); });
}

} // namespace game
