/*
 * Turns the physics properties of a tile or object, completed by those of its layer, into a body
 * on a display object. `hasBody` decides whether there is one, `bodyParameters` merges the tables,
 * and `addBody` converts and attaches them. Wrong parameters, and elements that the physics
 * refuses, come out as an `Error`.
 */
#include "Quorl/quorl_core/layer/bodies.hpp"

#include "Quorl/quorl_core/layer/custom_fields.hpp"
#include "Quorl/quorl_core/misc/error.hpp"
#include "Quorl/quorl_core/misc/functions.hpp"
#include "stage/stage.hpp"

namespace quorl {
namespace {

/// Far more than can be simulated at play speed. Tiny cells that all get a body would otherwise stall the next step.
constexpr std::size_t maxBodies = 1 << 15;

// `toElement` reads these same keys, so a new parameter has to be added in both places.
constexpr std::string_view bodyKeys[] = {"radius", "isSensor", "bounce", "friction", "density", "shape", "filter"};

// An absent field gives an empty table, which leaves the element's defaults in place.
Table tableField(const Table& parameters, const std::string& key) {
    const Value& value = parameters[key];
    if (!value.table() && !value.isNothing())
        throw Error('"' + key + "\" must be a table, not " + value.toString());
    return value.table() ? *value.table() : Table();
}

template <class Bits>
void readBits(const Table& filter, std::string_view key, Bits& bits) {
    using Limits = std::numeric_limits<Bits>;
    const double number = numberOr(filter, key, bits);
    // Checked before the cast, because converting a double that is out of range to an integer is
    // undefined.
    if (number < Limits::min() || number > Limits::max())
        throw Error("the filter's \"" + std::string(key) + "\" does not fit into 16 bits");
    bits = static_cast<Bits>(number);
}

stage::BodyElement toElement(const Table& parameters) {
    stage::BodyElement element;
    element.density = numberOr(parameters, "density", element.density);
    element.friction = numberOr(parameters, "friction", element.friction);
    element.bounce = numberOr(parameters, "bounce", element.bounce);
    element.isSensor = parameters["isSensor"].isTruthy();
    if (!parameters["radius"].isNothing())
        element.radius = numberField("radius", parameters["radius"]);

    const Table shape = tableField(parameters, "shape");
    // The numbers are taken in pairs and end at the first missing position: {0, 0, 16, 0, 16, 16}
    // gives three points. An odd count throws, since the last pair lacks its second number.
    for (int i = 1; !shape[i].isNothing(); i += 2)
        element.shape.push_back({numberField("shape", shape[i]), numberField("shape", shape[i + 1])});

    const Table filter = tableField(parameters, "filter");
    readBits(filter, "categoryBits", element.filter.categoryBits);
    readBits(filter, "maskBits", element.filter.maskBits);
    readBits(filter, "groupIndex", element.filter.groupIndex);
    return element;
}

} // namespace

bool hasBody(const PropertyRecord& own, const PropertyRecord& layer) {
    // An explicit false of its own keeps a single tile out of a layer that enables bodies.
    return own.options.physicsExistent.value_or(layer.options.physicsExistent.value_or(false));
}

std::vector<Table> bodyParameters(const PropertyRecord& own, const PropertyRecord& layer) {
    const auto element = [](const PropertyRecord& record, int index) {
        return index < record.physicsBodyCount() ? record.physics[index] : Table();
    };
    // The longer list sets the count: with 1 element of its own and 3 of the layer, the last two
    // come from the layer alone.
    std::vector<Table> parameters(std::max(own.physicsBodyCount(), layer.physicsBodyCount()));
    for (int i = 0; Table & merged : parameters) {
        merged = spliceTable(bodyKeys, element(own, i), element(layer, i));
        ++i;
    }
    return parameters;
}

void addBody(stage::DisplayObject& object, const std::vector<Table>& parameters) {
    std::vector<stage::BodyElement> elements(parameters.size());
    // Converted before the physics is touched, so a wrong parameter throws before a body is added.
    std::transform(parameters.begin(), parameters.end(), elements.begin(), toElement);
    stage::Physics& physics = object.stage.physics;
    if (physics.bodyCount() >= maxBodies)
        throw Error("there are more than " + std::to_string(maxBodies) + " physics bodies");
    try {
        physics.addBody(object, stage::BodyType::dynamic, elements);
    } catch (const std::invalid_argument& refusal) {
        throw Error(refusal.what());
    }
    // Physics that has run before is left as it is, so a game that stopped it is not overruled.
    if (!physics.hasEverRun())
        physics.start();
}

} // namespace quorl
