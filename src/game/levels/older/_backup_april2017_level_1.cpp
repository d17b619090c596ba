#include "game/levels/older/_backup_april2017_level_1.hpp"

#include "game/app.hpp"
#include "game/levels/older/fixed_pool_spawner.hpp"

namespace game {
namespace {

constexpr LevelRules aprilRules{
    .lateFrameDelta = 1,
    .gameOverDelay = 4000ms,
    .panelFadeInDelay = 500ms,
    .videoReward = 50,
    .clickLoops = 1,
};

/// Always the full intro, with the flock standing still and the menu's theme left playing.
struct AprilIntro : Intro {
    using Intro::Intro;

    void startLevelIntro() override {
        app.mySounds.playRunMusic(app.mySounds.sfx.chase);
        waitForFirstTap();
    }
    void closeTutorial() override {
        stage.print("cancel");
        Intro::closeTutorial();
    }
};

/// He picks up helmets himself, and nothing but a second life ends a helmet run.
struct AprilHero : OlderHero {
    using OlderHero::OlderHero;

    void easeGravity() override {
        stage.print("set back gravity now");
        OlderHero::easeGravity();
    }
    void pickThingsUp() override {
        OlderHero::pickThingsUp();
        for (auto special = data.specials.rbegin(); special != data.specials.rend(); ++special)
            if ((*special)->isActive && isNear(**special))
                reachFor(**special);
    }
    void reachFor(PickUp& special) {
        stage.print("Collision detected 1");
        if (!touches(special.sprite))
            return;
        stage.print("Collision detected 2");
        if (special.name != "helmet")
            return;
        special.sprite->play("collect");
        special.isActive = false;
        starthelmetrun();
    }
    void starthelmetrun() {
        wear(helmetLook);
        globals.invulnerablity = true;
        sceneVars.objectLookupPeriod = powerUpPace.objectLookupPeriod;
        stage.physics.addBody(player(), stage::BodyType::staticBody,
                              {{.shape = {{0, 28}, {32, 28}, {0, 16}}, .density = 100, .friction = 0.9, .bounce = 1}});
    }
};

/// No achievements, and a new best is reported whether or not this launch has signed in.
struct AprilScore : Score {
    using Score::Score;

    void checkforAchievements(Count) override {}
    void reportBest() override {
        globals.thecurrenthighscore = state.highscore;
        app.gameServices.reportBest(state.highscore);
    }
};

/// It draws lots for the big obstacles, and places helmets too.
struct AprilSpawner : FixedPoolSpawner {
    using FixedPoolSpawner::FixedPoolSpawner;

    void fillPlaces() override {
        FixedPoolSpawner::fillPlaces();
        for (Place& place : data.specialPlaces)
            if (place.kind == Place::Kind::helmet && std::exchange(place.empty, false))
                if (PickUp* helmet = lastFree(data.specials))
                    helmet->placeAt(place.position);
    }
    void placeBigObstacle(const Place& place) override {
        if (data.obst_b.empty())
            return;
        const int last = static_cast<int>(data.obst_b.size()), drawn = random(last);
        const std::array<std::pair<int, int>, 3> searches{{{1, drawn}, {last, 1}, {drawn, 1}}};
        const auto [from, to] = searches.at(random(searches.size()) - 1);
        for (int step = 0; step <= std::abs(to - from); ++step) {
            const int entry = from < to ? from + step : from - step;
            if (Obstacle& obstacle = *data.obst_b.at(entry - 1); obstacle.allowed == PoolState::free) {
                obstacle.placeAt({place.position.x, stackY(1)}, smallMargin);
                stage.print("choosen obj is: " + std::to_string(entry));
                stage.print("frame is: " + std::to_string(obstacle.frame()));
                return;
            }
        }
    }
};

/// Each restart makes the pools anew, starts on the ground, and plays the chase once more on a channel of its own.
struct AprilSecondLife : SecondLife {
    using SecondLife::SecondLife;

    void restartRunForSecondLife() override {
        data.createSecondObjects();
        SecondLife::restartRunForSecondLife();
        globals.isJumping = false;
    }
    void restartMusic() override {
        SecondLife::restartMusic();
        stage.audio.play(app.mySounds.sfx.chase);
    }
};

/// No banner, and an interstitial at every retry.
struct AprilAdverts : LevelAdverts {
    using LevelAdverts::LevelAdverts;

    void startBannerCheck() override {}
    bool interstitialIsDue() override { return true; }
};

} // namespace

AprilLevel::AprilLevel(App& app, Group& view) : OlderLevel(app, view, aprilRules) {
    intro = std::make_unique<AprilIntro>(*this);
    hero = std::make_unique<AprilHero>(*this);
    score = std::make_unique<AprilScore>(*this);
    spawner = std::make_unique<AprilSpawner>(*this);
    crash = std::make_unique<OlderCrash>(*this);
    secondLife = std::make_unique<AprilSecondLife>(*this);
    adverts = std::make_unique<AprilAdverts>(*this);
}

void AprilLevel::prepare() {
    OlderLevel::prepare();
    statistics.loadOrCreate();
    app.blendoutLoadingScreen();
}

} // namespace game
