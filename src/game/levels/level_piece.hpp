#pragma once

#include "game/levels/level_1_load_data.hpp"
#include "game/levels/level_rules.hpp"

namespace game {

class Level;

/// What the level's pieces share, beside the globals. New for each visit.
struct SceneVars {
    bool tapsEnabled = false;
    bool touchActive = false;         ///< A finger is held down; other presses are ignored.
    bool normalheightallowed = false; ///< Stacks may be taller than one chest.
    stage::ScopedTimer highttimer;    ///< Allows them.
    double camoffset = 0;             ///< The camera's lead over the hero.
    Millis distanceUpdatefrequency = normalPace.distanceUpdatefrequency;
    Millis objectLookupPeriod = normalPace.objectLookupPeriod;
};

/// A piece of the level. Pieces are made before the objects are built, so their constructors only take references.
class LevelPiece : protected Piece {
public:
    explicit LevelPiece(Level& level);

protected:
    Group& player() const { return *groups.player; }
    void setPace(const Pace& pace) const;
    void forbidTallStacksFor(Millis time) const;
    void playClick() const;

    Level& level;
    const LevelRules& rules;
    SceneVars& sceneVars;
    LevelData& data;
    LevelGfx& gfx;
    LevelGroups& groups;
};

/// The object's origin on the screen, rounded down.
inline Point getPlayerPosForSceneCoords(const DisplayObject& object) {
    return floor(object.localToContent());
}

} // namespace game
