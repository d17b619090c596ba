#pragma once

#include "game/common/visit.hpp"
#include "game/menu/feeding.hpp"
#include "game/menu/menu_adverts.hpp"
#include "game/menu/menu_buttons.hpp"
#include "game/menu/menu_intro.hpp"
#include "game/menu/menu_music.hpp"
#include "game/menu/menu_speech.hpp"
#include "game/menu/title_bird.hpp"

namespace game {

/// The title screen: a thin scene over its pieces, which reach each other through it.
class Menu : public Visit {
public:
    Menu(App& app, Group& view, const MenuRules& rules = {}) : Visit(app, view), rules(rules) {}

    /// Takes the start screen away and sets everything going.
    void startMenu();

    /// The hand-over to a run.
    void startScene(Millis delay, const std::string& name);

    const MenuRules rules;
    MenuData data{app};

    MenuSpeech speech{app, data.gfx};
    MenuIntro intro{*this};
    Feeding feeding{*this};
    TitleBird titleBird{*this};
    MenuButtons buttons{*this};

    // Another form of the menu may put its own in place of these, before it is shown.
    std::unique_ptr<MenuServices> services = std::make_unique<MenuAdverts>(*this);
    std::unique_ptr<MenuMusic> music = std::make_unique<MenuMusic>(*this);

protected:
    /// What is settled before anything is built.
    virtual void prepare();

    void build() override;
    void start() override;
    void stop() override { saveStatsTable(); }
    void release() override;

private:
    void buildCounters(bool haveHistory);
    void saveStatsTable() { statistics.save(); }
};

} // namespace game
