#pragma once

#include "drive/driver.hpp"
#include "game/app.hpp"

namespace drive {

/// Adds `goto`, and the game's part of the state record.
void addGameCommands(Driver& driver, game::App& app);

} // namespace drive
