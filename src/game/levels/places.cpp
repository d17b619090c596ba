/*
 * Turns the marker objects of a map layer into plain `Place` records and removes the markers. A
 * child counts as a marker only if it carries map data and has one of the known names; that name's
 * index becomes its kind.
 */
#include "game/levels/places.hpp"

#include "Quorl/Quorl.hpp"

namespace game {
namespace {

// In the order of `Place::Kind`.
constexpr std::array<std::string_view, 5> kindNames{"chestpos", "bigobj", "penny", "helmet", "gun"};
constexpr int tallestStack = 100;

int maxheightOf(const quorl::MapObject& object) {
    const double height = object.fields["maxheight"].number().value_or(0);
    // Written as a negated range so that NaN fails too. A missing or non-numeric field counts as 0
    // and is rejected; a fraction such as 3.7 passes and is cut to 3.
    if (!(height >= 1 && height <= tallestStack))
        throw std::invalid_argument("the \"chestpos\" at x " + quorl::Value(object.display->x).toString() +
                                    " needs a \"maxheight\" from 1 to " + std::to_string(tallestStack));
    return static_cast<int>(height);
}

} // namespace

std::vector<Place> readPlaces(Group& layer) {
    std::vector<Place> places;
    places.reserve(layer.numChildren());
    std::vector<Handle<DisplayObject>> markers;
    for (const auto& child : layer.children()) {
        const quorl::MapObject* object = quorl::MapObject::of(*child);
        const auto name = std::find(kindNames.begin(), kindNames.end(), child->name);
        if (!object || name == kindNames.end())
            continue;
        const auto kind = static_cast<Place::Kind>(name - kindNames.begin());
        places.push_back({kind, child->position(), object->fields["empty"].boolean().value_or(false),
                          kind == Place::Kind::chestpos ? maxheightOf(*object) : 1});
        markers.push_back(child);
    }
    // Removal waits until the loop above is done, since it would change the very list of children
    // being walked.
    for (const auto& marker : markers)
        marker->removeSelf();
    return places;
}

} // namespace game
