#pragma once

#include "game/levels/older/older_level.hpp"

namespace game {

/// The oldest level: twice as fast, with heavier jumps, a free second life, and nothing saved, sold or reported.
class OriginalLevel : public OlderLevel {
public:
    OriginalLevel(App& app, Group& view);

private:
    void prepare() override;
    void onUnhandledError(const stage::ErrorEvent& event) override;
};

} // namespace game
