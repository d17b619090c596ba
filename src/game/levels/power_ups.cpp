/*
 * Runs the helmet and gun power-ups and what they do to obstacles. Both go through `start`, which
 * changes tune, look, pace and body and sets a countdown going; its ticks take these changes back
 * in stages, and `end` restores the rest. Meanwhile `ram` throws obstacles aside, and the gun's
 * collision rectangle reports its hits to `GunHitObjListener`.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {

struct PowerUpKind {
    const Look& look;
    // A member pointer, because the sounds belong to the app's sound bank and cannot be named in a
    // constant; it is applied to `sfx` when needed.
    stage::Sound SoundBank::Sounds::*tune;
    Millis countdownPeriod;
    bool carriesGun;
};

namespace {

constexpr PowerUpKind helmet{helmetLook, &SoundBank::Sounds::rugbyrun, 1000ms, false};
constexpr PowerUpKind gun{gunLook, &SoundBank::Sounds::cowboy, 2000ms, true};

// What happens at which value of the countdown.
constexpr int countdownStart = 11, tallStacksEnd = 4, fastPhaseEnds = 3;

const stage::BodyElement rammingBody{
    .shape = {{0, 28}, {32, 28}, {28, 20}, {10, 20}, {5, 10}}, .density = 100, .friction = 0.9, .bounce = 1};
constexpr double throwSpeed = 10;    // metres a second
constexpr Point shotForce{9.2, -20}; // newtons

} // namespace

void PowerUps::starthelmetrun() {
    start(helmet);
}

void PowerUps::startRAMBOrun() {
    start(gun);
}

void PowerUps::start(const PowerUpKind& kind) {
    changeTune(app.mySounds.sfx.chase, app.mySounds.sfx.*kind.tune);
    level.hero->wear(kind.look);
    setPace(powerUpPace);
    globals.invulnerablity = true;
    data.setHeroBody(rammingBody);

    countdownValue = countdownStart;
    // The timer keeps a reference to `kind`, so a kind must outlive its countdown, as the two
    // constants do.
    helmtimer = every(
        kind.countdownPeriod, [this, &kind] { countdown(kind); }, countdownStart);
    if (!kind.carriesGun)
        return;
    gfx.gunshot->isVisible = true;
    gfx.gunshot->play("shooting");
    gfx.gunshot->setFrame(4);
    gfx.gunshot->toFront();
    gfx.guncolrect->onCollision = [this](const CollisionEvent& event) { GunHitObjListener(event); };
}

// The first tick makes the value 10 and shows frame 1. The seventh reaches 4, the eighth 3 and the
// eleventh 0, so the fast pace lasts eight periods, 8 s with the helmet and 16 s with the gun. The
// hero stays invulnerable for the three slower periods that follow.
void PowerUps::countdown(const PowerUpKind& kind) {
    --countdownValue;
    gfx.headtext->isVisible = countdownValue > 0;
    gfx.headtext->setFrame(countdownStart - countdownValue);
    if (countdownValue == tallStacksEnd)
        restartHeightTimer();
    else if (countdownValue == fastPhaseEnds)
        setPace(normalPace);
    else if (countdownValue == 0)
        end(kind);
    gfx.headtext->toFront();
    gfx.gunshot->toFront();
}

void PowerUps::end(const PowerUpKind& kind) {
    gfx.gunshot->isVisible = false;
    gfx.gunshot->setSequence("off");
    level.hero->wear(plainLook);
    // Only a running sequence is exchanged at once; if the countdown ends in mid-jump, the jump's
    // sequence is left as it is.
    if (isOneOf(*gfx.playerbody, {helmetLook.run, gunLook.run}))
        switchSequence(*gfx.playerbody, plainLook.run);
    changeTune(app.mySounds.sfx.*kind.tune, app.mySounds.sfx.chase);
    data.setHeroBody();
    globals.invulnerablity = false;
}

void PowerUps::changeTune(const stage::Sound& from, const stage::Sound& to) const {
    stage.audio.pause(from);
    app.mySounds.playRunMusic(to);
}

// The hero's body is moved by hand, so it has no speed to pass on: left to itself, it would only shove things along.
// What he has thrown is out of his way for good, or a jump would scoop it up and carry it to the end of the power-up.
void PowerUps::ram(const Obstacle& obstacle) const {
    // The struck obstacle is among its parent's children, so this loop throws it together with
    // those that share its `moveBackPosX`.
    for (const auto& child : obstacle.parent()->children())
        if (auto* other = dynamic_cast<Obstacle*>(&*child); other && other->moveBackPosX == obstacle.moveBackPosX) {
            other->body.setLinearVelocity({0, -throwSpeed * LevelData::unitsPerMetre});
            other->body.setFilter({.maskBits = static_cast<std::uint16_t>(~LevelData::heroCategory)});
        }
}

void PowerUps::GunHitObjListener(const CollisionEvent& event) {
    DisplayObject& other = event.other;
    if (!other.isVisible || other.name == "player" || other.name == "ground")
        return;
    other.body.applyForce(shotForce, gfx.guncolrect->position());

    auto* obstacle = dynamic_cast<Obstacle*>(&other);
    if (!obstacle || !obstacle->check.isActive())
        return;
    obstacle->tint = {1, 0, 0};
    if (obstacle->canExplode) {
        obstacle->setFrame(obstacle->frame() + Obstacle::hitFrameOffset);
        data.explodeObject(*obstacle);
    } else {
        startHitEffectOnObject(*obstacle);
    }
    app.mySounds.playEffect(app.mySounds.sfx.explode);
    // Hiding it also keeps further contacts out, as the listener ignores invisible objects during
    // the 300 ms before the deletion.
    obstacle->isVisible = false;
    obstacle->check = after(300ms, [obstacle] { deleteShotObject(*obstacle); });
}

void PowerUps::startHitEffectOnObject(const Obstacle& obstacle) const {
    // The cloud is made in the obstacle's parent, not in the obstacle, because it stays for 600 ms
    // and the obstacle is deleted after 300.
    const auto cloud = newSprite(*obstacle.parent(), kinds::fightClouds, "explosion");
    cloud->moveTo(obstacle.position());
    cloud->play();
    after(600ms, [cloud] { removeDisplayObject(cloud); });
}

} // namespace game
