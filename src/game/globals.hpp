#pragma once

#include "game/shorthands.hpp"

namespace game {

/// Metres, pennies and nuggets. Never negative.
using Count = std::int64_t;

/// Stops at the type's limit.
inline void countUp(Count& counter, Count amount = 1) {
    counter += std::min(amount, std::numeric_limits<Count>::max() - counter);
}

namespace scene {
constexpr const char* mainmenu = "mainmenu";
constexpr const char* level = "levels.level_1";
constexpr const char* transit = "loadnextscene";
constexpr const char* none = "nil";
} // namespace scene

/// Progress and navigation, carried from scene to scene.
struct State {
    Count distanceval = 0; ///< Of the current or the last run.
    Count highscore = 0;
    Count pennycount = 0;
    Count nuggets = 0;
    std::string nextscene = scene::mainmenu; ///< Where the transit scene goes.
    std::string returnTo = scene::none;      ///< Where the back key leads; with none it offers to leave the game.
};

/// What the scenes and the shared modules tell each other, with the values at launch.
struct Globals {
    // The screen
    double W = 0, H = 0;       ///< The content area.
    double _soX = 0, _soY = 0; ///< The visible screen's top-left corner: 0, or a little less.
    int actualFrameRate = stage::stepsPerSecond;
    bool isSimulator = false;

    // Objects that belong to no scene
    Handle<Image> startscreenimg;
    Handle<Image> harvelockbanner;
    Handle<Group> group_ZBwerbung;
    stage::Sound maintheme;

    // The world
    int bgColornum = 1;
    int levelnum = 1;
    double mapDamping = 25;
    double trackingLevel = 0.05;
    int birdcount = 0;
    bool musicOn = true;
    std::string fileTable = "VU9riduzazu.json";
    Count thecurrenthighscore = 0;

    // What has happened in this launch
    bool firstMainCall = false;     ///< The menu has played its long intro.
    bool veryfirstgamestart = true; ///< The advertising service is yet to be started.
    bool theveryfirststart = true;  ///< No level has been built.
    bool theveryfirststart2 = true; ///< The next set of counters comes without the house banner.
    bool firstrun = true;           ///< The tutorial is yet to be shown.
    bool comingFromMain = false;    ///< The next level plays its full intro.
    int adcount = 0;                ///< Visits to the menu.
    int adcount2 = 0;               ///< Visits to the level, counted 1, 0, 1, 0.

    // Advertising and game services
    bool adson = true;
    bool testModeValue = false;
    bool admobinitactive = false; ///< The advertising service has reported its start.
    bool rewardWatched = false;   ///< A video has paid out, and the reward is yet to be booked.
    bool ZibrastWasViewed = false;
    double bheight = 0; ///< The room that the counters leave for a top banner.
    Millis timeToLookForReward = 5000ms;
    bool FirstTime = true;                   ///< The next sign-in asks the player.
    bool timerToRemoveLoadingScreen = false; ///< The player has signed in.

    // The run
    bool gameRunning = false;   ///< A run has started.
    bool playerRunning = false; ///< The hero runs: distance counts, and things are spawned and picked up.
    double playerSpeed = 0;
    double playerJumpSpeed = 12; ///< His rise in each frame of a jump, which gravity works against.
    double playerYStartVal = 0;  ///< The ground line.
    bool playerOnGround = true;
    bool isJumping = false;
    bool trippleJumpActive = false;
    double gravityval = 0;      ///< His fall in each frame.
    double gravitystrength = 0; ///< Added to that in each frame.
    double colRectAddValue = 2; ///< How fast his landing rectangle reaches ahead of a rise or fall.
    bool invulnerablity = false;
    bool playerCollision = false;      ///< He has touched an obstacle.
    bool collisionActive = false;      ///< He has crashed.
    bool secondLife = false;           ///< The second life is used.
    bool objectDelete = false;         ///< Spawned objects go at their next check.
    double distanceObjCreateCheck = 0; ///< Places nearer to the hero than this are not filled.
    stage::Ticks runtime{};            ///< When the last frame ran.
};

} // namespace game
