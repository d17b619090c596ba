#pragma once

#include "game/levels/older/older_level.hpp"

namespace game {

/// The level as it was in April 2017: obstacles from fixed pools, a helmet that never wears off, and no gun.
class AprilLevel : public OlderLevel {
public:
    AprilLevel(App& app, Group& view);

private:
    void prepare() override;
};

} // namespace game
