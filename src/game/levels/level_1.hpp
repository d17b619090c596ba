#pragma once

#include "game/levels/chasers.hpp"
#include "game/levels/coins.hpp"
#include "game/levels/crash.hpp"
#include "game/levels/hero.hpp"
#include "game/levels/intro.hpp"
#include "game/levels/level_adverts.hpp"
#include "game/levels/look_ahead_spawner.hpp"
#include "game/levels/panel.hpp"
#include "game/levels/power_ups.hpp"
#include "game/levels/run_start.hpp"
#include "game/levels/score.hpp"
#include "game/levels/second_life.hpp"
#include "game/levels/speech.hpp"

namespace game {

/// The run: a thin scene over its pieces, which reach each other through it.
class Level : public Visit {
public:
    Level(App& app, Group& view, const LevelRules& rules = {}) : Visit(app, view), rules(rules) {}

    const LevelRules rules;
    SceneVars sceneVars;
    LevelData data{app};

    Speech speech{app, data.gfx};
    RunStart runStart{*this};
    Coins coins{*this};
    PowerUps powerUps{*this};
    Chasers chasers{*this};

    // Another form of the level may put its own in place of these, before it is shown.
    std::unique_ptr<Intro> intro = std::make_unique<Intro>(*this);
    std::unique_ptr<Hero> hero = std::make_unique<Hero>(*this);
    std::unique_ptr<Score> score = std::make_unique<Score>(*this);
    std::unique_ptr<Spawner> spawner = std::make_unique<LookAheadSpawner>(*this);
    std::unique_ptr<Crash> crash = std::make_unique<Crash>(*this);
    std::unique_ptr<Panel> panel = std::make_unique<Panel>(*this);
    std::unique_ptr<SecondLife> secondLife = std::make_unique<SecondLife>(*this);
    std::unique_ptr<LevelAdverts> adverts = std::make_unique<LevelAdverts>(*this);

protected:
    /// What is settled before anything is built.
    virtual void prepare();

    void build() override;
    void start() override;
    void stop() override;
    void release() override;

private:
    void resetRunGlobals();
    void scatterFlock();
};

} // namespace game
