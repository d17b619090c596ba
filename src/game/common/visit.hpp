#pragma once

#include "game/common/counters.hpp"
#include "game/statistics.hpp"

namespace game {

/// One visit to the menu or the level. When it is hidden, every timer, transition and listener that it started ends,
/// and every object in its view goes.
class Visit : public stage::Scene, public Piece {
public:
    static constexpr Count videoReward = 150;

    void show(stage::Phase phase) final;
    void hide(stage::Phase phase) final;

    /// Shows the loading screen and leaves by way of the transit scene. Only the first call of a visit acts.
    void goToSceneDelayed(Millis delay, const std::string& name);
    void onEveryFrame(std::function<void()> listener) { keep(stage.enterFrame.listen(std::move(listener))); }

    /// Books each watched video: the pennies are added, shown and saved.
    void watchForReward(Count reward);

    /// The time since the last call, in frames; `whenLate` if that is more than two.
    double getDeltaTime(double whenLate);

    /// How far the counters are printed below their base rows.
    virtual double bannerOffset() const { return globals.bheight; }

    Group& view;
    Statistics statistics{app};
    Counters counters{app};

protected:
    Visit(App& app, Group& view) : Piece(app), view(view) {}

    virtual void build() = 0;   ///< Show, phase "will".
    virtual void start() = 0;   ///< Show, phase "did".
    virtual void stop() = 0;    ///< Hide, phase "will".
    virtual void release() = 0; ///< Hide, phase "did".
    virtual void onUnhandledError(const stage::ErrorEvent& event);

    void keep(stage::Subscription listener) { listeners.push_back(std::move(listener)); }

private:
    void wasVideowatchedListener(Count reward);

    std::vector<stage::Subscription> listeners;
    bool sceneChangeStarted = false;
};

} // namespace game
