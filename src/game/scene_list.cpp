/*
 * Registers each scene class under a name, together with a factory that builds the scene when it
 * is called with a view.
 */
#include "game/scene_list.hpp"

#include "game/app.hpp"
#include "game/levels/level_1.hpp"
#include "game/levels/older/_backup_april2017_level_1.hpp"
#include "game/levels/older/level_1_original_Backup.hpp"
#include "game/loadnextscene.hpp"
#include "game/menu/_original_mainmenu.hpp"
#include "game/menu/mainmenu.hpp"

namespace game {
namespace {

template <class Scene>
void add(App& app, const std::string& name) {
    // The factory is kept and called later, and it holds `app` by reference, so the app must
    // outlive it.
    app.stage.scenes.add(name, [&app](Group& view) { return std::make_unique<Scene>(app, view); });
}

} // namespace

void addScenes(App& app) {
    add<LoadNextScene>(app, scene::transit);
    add<Menu>(app, scene::mainmenu);
    add<Level>(app, scene::level);

    // Earlier forms of the two. No scene change of the game names them.
    add<OriginalMenu>(app, "_original_mainmenu");
    add<AprilLevel>(app, "levels._backup_april2017_level_1");
    add<OriginalLevel>(app, "levels.level_1_original_Backup");
}

} // namespace game
