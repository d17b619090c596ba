/*
 * Gives the pieces their shared references and a few helpers that write to the globals and
 * SceneVars, through which one piece's change reaches the others.
 */
#include "game/levels/level_piece.hpp"

#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {

LevelPiece::LevelPiece(Level& level)
    : Piece(level.app), level(level), rules(level.rules), sceneVars(level.sceneVars), data(level.data), gfx(data.gfx),
      groups(data.groups) {}

void LevelPiece::setPace(const Pace& pace) const {
    globals.playerSpeed = pace.playerSpeed;
    // With W at 240, a leadLine of 1.5 and _soX at -20, this is 360 + 20 = 380.
    globals.distanceObjCreateCheck = W * pace.leadLine - globals._soX;
    sceneVars.distanceUpdatefrequency = pace.distanceUpdatefrequency;
    sceneVars.objectLookupPeriod = pace.objectLookupPeriod;
}

void LevelPiece::forbidTallStacksFor(Millis time) const {
    sceneVars.normalheightallowed = false;
    sceneVars.highttimer = after(time, [this] { sceneVars.normalheightallowed = true; });
}

void LevelPiece::playClick() const {
    app.mySounds.play(app.mySounds.sfx.click, channel::any, rules.clickLoops, 10ms);
}

} // namespace game
