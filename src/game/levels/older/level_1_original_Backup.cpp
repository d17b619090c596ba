#include "game/levels/older/level_1_original_Backup.hpp"

#include "game/common/older_scene.hpp"
#include "game/levels/older/fixed_pool_spawner.hpp"

namespace game {
namespace {

constexpr LevelRules originalRules{
    .speedFactor = 1,
    .lateFrameDelta = 1,
    .gravity = {1.25, 1.25, 1.25, 1.25},
    .checktheoutsidepos = 500ms,
    .gameOverDelay = 4000ms,
    .panelFadeInDelay = 500ms,
    .panelFadeOutTime = 1300ms,
};

/// No tutorial and no short way. The music is playing already.
struct OriginalIntro : Intro {
    using Intro::Intro;

    void begin() override { waitForFirstTap(); }
};

/// A new best goes into `state`, and nowhere else.
struct OriginalScore : Score {
    using Score::Score;

    void readCloud() override {}
    void saveGameData() override {}
    void checkforAchievements(Count) override {}
    void reportBest() override {}
};

/// A silent blast that leaves its obstacle burnt.
struct OriginalCrash : OlderCrash {
    using OlderCrash::OlderCrash;

    void dressBlast(Obstacle&) override { stage.print("EXPLODE NOW!!!!!!!!"); }
};

/// Three buttons that neither click nor sink. The heart stays dimmed, and costs nothing.
struct OriginalPanel : Panel {
    using Panel::Panel;

    void showButtons() override {
        gfx.btn_vidcon->isVisible = !globals.secondLife;
        Panel::showButtons();
    }
    std::vector<Handle<Sprite>> buttons() const override {
        return {gfx.btn_gomain, gfx.btn_heartcon, gfx.btn_tryagain};
    }
    void updateHeart() override {}
    bool isUsable(const Sprite&) const override { return true; }
    void giveFeedback(Sprite&, Press) override {}
    void buySecondLife() override { level.secondLife->grantSecondLife(SecondLife::Payment::gem); }
};

/// He just runs on: the balloon stays open, the chasers stay away and the music stays paused.
struct OriginalSecondLife : SecondLife {
    using SecondLife::SecondLife;

    void removeObstaclePools() override {}
    void restartRunForSecondLife() override { runOn(); }
    void restartMusic() override {}
};

struct NoAdverts : LevelAdverts {
    using LevelAdverts::LevelAdverts;

    void startVideoCheck() override {}
    void startRewardWatcher() override {}
    void startBannerCheck() override {}
    bool interstitialIsDue() override { return false; }
};

} // namespace

OriginalLevel::OriginalLevel(App& app, Group& view) : OlderLevel(app, view, originalRules) {
    intro = std::make_unique<OriginalIntro>(*this);
    hero = std::make_unique<OlderHero>(*this);
    score = std::make_unique<OriginalScore>(*this);
    spawner = std::make_unique<FixedPoolSpawner>(*this);
    crash = std::make_unique<OriginalCrash>(*this);
    panel = std::make_unique<OriginalPanel>(*this);
    secondLife = std::make_unique<OriginalSecondLife>(*this);
    adverts = std::make_unique<NoAdverts>(*this);
}

void OriginalLevel::prepare() {
    OlderLevel::prepare();
    app.mySounds.playRunMusic(app.mySounds.sfx.chase);
}

void OriginalLevel::onUnhandledError(const stage::ErrorEvent& event) {
    logRuntimeError(app, "level_1", event);
}

} // namespace game
