/*
 * Moves the hero frame by frame and turns taps into a start, a jump and up to two more jumps in
 * the air. Taps mostly set flags and gravity values in `globals`, and gameLoop() turns these into
 * movement, then picks up coins and carries the shadow, balloon and gun along. standOnGround()
 * resets this state, and `oldSequence` names the animations of the look he wears.
 */
#include "game/buttons.hpp"
#include "game/gamelogic.hpp"
#include "game/levels/level_1.hpp"

namespace game {
namespace {

// At 50 units above the ground the shadow has 0.3 - 50 * 0.003 = 0.15 left, and at 100 none.
constexpr double shadowAlpha = 0.3, shadowFadePerUnit = 0.003;

} // namespace

void Hero::standOnGround() {
    globals.playerOnGround = true;
    globals.isJumping = globals.trippleJumpActive = false;
    globals.invulnerablity = globals.playerCollision = globals.collisionActive = false;
    globals.gravityval = 0;
    globals.gravitystrength = rules.gravity.firstJump;
    // Rearms the two steps that gameLoop() takes once in a run.
    crashStopDone = spawnerStarted = false;
}

void Hero::wear(const Look& look) {
    // Only the address is kept, so the look must outlive its wearing.
    oldSequence = &look;
    Sprite& body = *gfx.playerbody;
    // A change of look in mid-air swaps the jump being shown for its counterpart. A run is not
    // swapped here; land() picks the new one up.
    for (const Look& former : {plainLook, helmetLook, gunLook})
        for (const auto jump : {&Look::jump, &Look::doubleJump})
            if (body.sequence() == former.*jump && former.*jump != look.*jump)
                switchSequence(body, look.*jump);
}

bool Hero::touches(const Handle<DisplayObject>& thing) const {
    return RectCircleCol(*gfx.playerColRectCollect, thing);
}

void Hero::listenForTaps() {
    gfx.hitwindow->onTouch = [this](const TouchEvent& event) { return playListener(event); };
}

bool Hero::playListener(const TouchEvent& event) {
    if (event.phase == stage::TouchPhase::began) {
        // `touchActive` lets one touch count at a time: a second finger is ignored until the first
        // is released.
        if (sceneVars.touchActive || !sceneVars.tapsEnabled)
            return true;
        sceneVars.touchActive = true;
        onTap();
    }
    if (holdUntilRelease(event))
        sceneVars.touchActive = false;
    return true;
}

void Hero::onTap() {
    if (!globals.gameRunning) {
        level.runStart.startGame();
    } else if (!globals.isJumping) {
        // Only the wish is noted; jumpPlayer() lifts him off in the next frame in which he runs.
        globals.isJumping = true;
        globals.gravitystrength = rules.gravity.firstJump;
        gfx.feedparticle->stop();
    } else if (!globals.trippleJumpActive) {
        jumpAgain();
    }
}

void Hero::jumpAgain() {
    // The sequence shown tells the jumps apart. The second one changes it to `doubleJump`, so a
    // further tap counts as the third, which sets `trippleJumpActive` and blocks more until he
    // lands.
    const bool isSecond = gfx.playerbody->sequence() == oldSequence->jump;
    if (isSecond)
        gfx.playerbody->setSequence(oldSequence->doubleJump);
    gfx.playerbody->play();
    playAt(isSecond ? *gfx.jumpeffect2 : *gfx.jumpeffect3, 0, -32);
    globals.trippleJumpActive = !isSecond;
    globals.gravitystrength = isSecond ? rules.gravity.secondJump : rules.gravity.thirdJump;
    // Forgetting the fall so far lets the full jump speed lift him again.
    globals.gravityval = 0;
}

void Hero::playAt(Sprite& effect, double dx, double dy) const {
    effect.moveTo({player().x + dx, player().y + dy});
    effect.play();
}

void Hero::gameLoop() {
    const double deltaTime = level.getDeltaTime(rules.lateFrameDelta);
    Group& hero = player();
    if (globals.playerRunning) {
        hero.x += globals.playerSpeed * rules.speedFactor * deltaTime;
        gfx.playerObjColRect->moveTo({hero.x + 10, hero.y - 32});
    }
    carryGun();
    if (!globals.collisionActive) {
        // Written in each frame up to the crash, after which the tween in startPlayerCollision()
        // moves the camera.
        gfx.camfocusobj->x = hero.x + sceneVars.camoffset;
    } else {
        gfx.playerObjColRect->y = hero.y - 16;
        if (!std::exchange(crashStopDone, true))
            stopAfterCrash();
    }
    // The ground wakes every obstacle on it whenever it is moved, which would keep them all from ever sleeping.
    if (hero.x - gfx.playerGroundObj->x >= LevelData::groundStride * W || hero.x < gfx.playerGroundObj->x)
        gfx.playerGroundObj->x = hero.x;
    if (globals.playerRunning && !std::exchange(spawnerStarted, true))
        after(1000ms, [this] { level.spawner->lookforObjPos(); });

    // Kept from before the jump and the fall, so that leadLandingRect() judges by their sum.
    const double oldY = hero.y;
    if (globals.isJumping && globals.playerRunning)
        jumpPlayer();
    gfx.playershadow->alpha = shadowAlpha - (globals.playerYStartVal - hero.y) * shadowFadePerUnit;
    if (!globals.playerOnGround && !globals.collisionActive) {
        if (RectCol(gfx.playerColRect, gfx.playerGroundObj))
            land();
        else
            fall(deltaTime);
    }
    pickThingsUp();
    leadLandingRect(oldY);
    carryCompanions();
    level.panel->updateHeart();
}

void Hero::stopAfterCrash() {
    globals.playerRunning = false;
    after(800ms, [this] { gfx.feedparticle->stop(); });
}

void Hero::jumpPlayer() {
    player().y -= globals.playerJumpSpeed;
    // The rise goes on in each frame of the jump, but the animation and the effect belong to the
    // take-off alone.
    if (!std::exchange(globals.playerOnGround, false))
        return;
    gfx.playerbody->play(oldSequence->jump);
    playAt(*gfx.jumpeffect1, 4, -16);
}

void Hero::fall(double deltaTime) {
    const double strength = globals.gravitystrength;
    // Only the strengths of the second and third jump are eased, and only once a fall speed has
    // built up.
    if (globals.gravityval > 0 && strength != rules.gravity.firstJump && strength != rules.gravity.afterwards)
        easeGravity();
    // Moves by the old speed, then raises it. With a jump speed of 12, a strength of 1 and a delta
    // of 1, the net rise is 12, 11, 10 and so on, and turns into a fall once gravity exceeds 12.
    player().y += globals.gravityval * deltaTime;
    globals.gravityval += globals.gravitystrength;
}

void Hero::land() {
    gfx.playerColRect->y = 0;
    // Snaps him to the ground line, since the rectangle meets the ground ahead of his feet.
    player().y = globals.playerYStartVal;
    globals.gravityval = 0;
    globals.isJumping = globals.trippleJumpActive = false;
    globals.playerOnGround = true;
    gfx.playerbody->play(oldSequence->run);
    playAt(*gfx.landingeffect, -4, -8);
    gfx.playershadow->alpha = shadowAlpha;
    if (globals.playerRunning)
        gfx.feedparticle->start();
}

void Hero::pickThingsUp() {
    level.coins.collectTouched();
}

// The longer he falls, the further below him the rectangle looks for the ground, so that he never shows beneath it.
void Hero::leadLandingRect(double oldY) {
    double& lead = gfx.playerColRect->y;
    if (player().y < oldY) {
        lead -= globals.colRectAddValue;
        wasFalling = false;
    } else if (player().y > oldY) {
        // The first falling frame starts from 0 and drops the upward lead of the rise. With a step
        // of 2 the lead is then 2, 4, 6.
        lead = (std::exchange(wasFalling, true) ? lead : 0) + globals.colRectAddValue;
    } else {
        lead = 0;
    }
}

void Hero::carryGun() const {
    if (!gfx.gunshot->isVisible)
        return;
    gfx.gunshot->moveTo({player().x + 48, player().y - 27});
    gfx.guncolrect->moveTo({gfx.gunshot->x, gfx.gunshot->y + 12});
}

void Hero::carryCompanions() const {
    const Point feet = player().position(), offset = level.speech.balloonOffset;
    Group& balloon = *groups.comicballoon;
    // Moved first, because the bounds read next must belong to the new place. A right edge at 490
    // on a screen that ends at 480 then shifts it left by 11.
    balloon.moveTo({feet.x + (globals.playerRunning ? 64 : 54) + offset.x, feet.y - 62 + offset.y});
    // A narrow screen would cut off its right side.
    balloon.x -= std::max(0.0, balloon.contentBounds().right - stage.screenBounds().right + 1);
    if (globals.playerRunning)
        gfx.feedparticle->x = feet.x - 8;
    // Follows him sideways only, so that it stays on the ground while he jumps.
    gfx.playershadow->moveTo({feet.x, globals.playerYStartVal});
}

} // namespace game
