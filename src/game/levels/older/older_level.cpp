/*
 * Adapts the live level's hooks for the older levels: some overrides add a condition, a delayed
 * step or console output around the base call, others replace it altogether.
 */
#include "game/levels/older/older_level.hpp"

#include "game/common/older_scene.hpp"
#include "game/levels/older/fixed_pool_spawner.hpp"

namespace game {

void OlderLevel::prepare() {
    app.mySounds.init();
}

void OlderLevel::release() {
    Level::release();
    releaseAllSound(app);
}

void OlderHero::onTap() {
    Hero::onTap();
    // The exchange is reached only in a second life, so earlier taps do not use up the single
    // extra `resume`.
    if (globals.secondLife && !std::exchange(hasRestartedAgain, true))
        level.secondLife->resume();
}

void OlderHero::stopAfterCrash() {
    after(800ms, [this] {
        globals.playerRunning = false;
        gfx.feedparticle->stop();
    });
}

void OlderCrash::onPlayerCollision(Obstacle& obstacle, CollisionEvent::Phase phase) {
    // Returning before the base call keeps a collision from becoming a crash while the hero is
    // invulnerable.
    if (globals.invulnerablity)
        return;
    stage.print(player().name);
    Crash::onPlayerCollision(obstacle, phase);
}

void OlderCrash::strike(Obstacle& obstacle) {
    stage.print("object hit now");
    Crash::strike(obstacle);
}

void OlderCrash::onBombCollision(DisplayObject& other) {
    stage.print("explode pro now " + other.name);
    Crash::onBombCollision(other);
    if (auto* obstacle = dynamic_cast<Obstacle*>(&other))
        after(4000ms, [pushed = Handle(*obstacle)] { FixedPoolSpawner::recycle(*pushed); });
}

} // namespace game
