/*
 * Forwards the public calls to the core and the settings, and publishes the screen's size as math
 * variables when the engine is constructed.
 */
#include "Quorl/Quorl.hpp"

#include "Quorl/quorl_core/misc/screen.hpp"

namespace quorl {

Quorl::Quorl(stage::Stage& stage) : stage(stage), core(stage, settings) {
    const Screen screen(stage);
    setMathVariable("screenWidth", screen.width);
    setMathVariable("screenHeight", screen.height);
}

void Quorl::setPreference(std::string_view key, Preference value) {
    settings.set(key, std::move(value), [this](const std::string& line) { stage.print(line); });
}

void Quorl::setMathVariable(std::string name, Value value) {
    settings.mathVariables->set(std::move(name), std::move(value));
}

stage::Handle<Map> Quorl::buildMap(const std::shared_ptr<MapData>& data) {
    // The first view is drawn inside the core's build, so a failure here removes the map as well.
    return core.buildMap(data, [](Map& map) { map.updateView(); });
}

} // namespace quorl
