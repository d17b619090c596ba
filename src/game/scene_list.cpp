#include "game/scene_list.hpp"

#include "game/app.hpp"
#include "game/loadnextscene.hpp"

namespace game {
namespace {

template <class Scene>
void add(App& app, const std::string& name) {
    app.stage.scenes.add(name, [&app](Group& view) { return std::make_unique<Scene>(app, view); });
}

} // namespace

void addScenes(App& app) {
    add<LoadNextScene>(app, scene::transit);
}

} // namespace game
