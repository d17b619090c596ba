#pragma once

#include "game/common/visit.hpp"

namespace game {

/// The numbers in which one form of the level may differ from another, with the live level's values.
struct LevelRules {
    /// What is added to the hero's fall in each frame.
    struct Gravity {
        double firstJump = 0.75;
        double secondJump = 2, thirdJump = 3; ///< For the frame after the tap...
        double afterwards = 0.7;              ///< ...and for the rest of such a jump.
    };

    double speedFactor = 0.5;  ///< Content units a frame, for each unit of `playerSpeed`.
    double lateFrameDelta = 2; ///< What a frame counts as that took more than two frames' time.
    Gravity gravity;
    Millis checktheoutsidepos = 300ms; ///< Between two looks for coins that have been passed.
    Millis gameOverDelay = 1000ms;     ///< From the crash.
    Millis panelFadeInDelay = 100ms;
    Millis panelFadeOutTime = 500ms;
    Count videoReward = Visit::videoReward;
    int clickLoops = 0;
};

/// How fast a run goes, and how often it looks ahead and counts.
struct Pace {
    double playerSpeed;
    double leadLine; ///< As a share of the content width: places nearer than this are not filled.
    Millis distanceUpdatefrequency, objectLookupPeriod;
};

constexpr Pace normalPace{4, 0.5, 100ms, 100ms};
constexpr Pace powerUpPace{10, 0.4, 50ms, 10ms};

/// The hero's three sequences in one outfit.
struct Look {
    std::string_view run, jump, doubleJump;
};

inline constexpr Look plainLook{"running", "jumping", "doublejump"};
inline constexpr Look helmetLook{"helmetrun", "helm_jumping", "helm_doublejump"};
inline constexpr Look gunLook{"gunrun", "gun_jumping", "gun_doublejump"};

} // namespace game
