#pragma once

namespace game {

class App;

/// Tells the scene manager every scene of the game by name.
void addScenes(App& app);

} // namespace game
