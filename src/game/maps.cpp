#include "game/maps.hpp"

#include "Quorl/Quorl.hpp"

namespace game {

Maps::Maps(stage::Stage& stage) : engine(std::make_unique<quorl::Quorl>(stage)) {}
Maps::~Maps() = default;

Handle<quorl::Map> Maps::build(const std::string& file) {
    auto& data = loaded[file];
    if (!data)
        data = engine->loadMap(file);
    engine->setPreference("enableObjectCulling", false);
    auto map = engine->buildMap(data);

    // This reaches the next map only: the first intro pans unrounded, which makes its slow end smoother.
    engine->setPreference("enableCameraRounding", true);
    return map;
}

} // namespace game
