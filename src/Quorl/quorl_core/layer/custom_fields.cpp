/*
 * Applies a table of custom fields to the real members of a display object, and holds the checks
 * for numbers and choices that the body code uses as well. `applyFields` looks up each text key in
 * `realFields`, whose setters convert the value and store it; a key without an entry there is
 * skipped. The setters for size, stroke and anchored children look at the object's kind and leave
 * other kinds alone.
 */
#include "Quorl/quorl_core/layer/custom_fields.hpp"

#include "Quorl/quorl_core/misc/error.hpp"
#include "stage/group.hpp"
#include "stage/image.hpp"
#include "stage/shapes.hpp"

#include <fmt/format.h>

namespace quorl {
namespace {

using stage::Body;
using stage::DisplayObject;

using Setter = void (*)(DisplayObject& object, std::string_view key, const Value& value);

// The member is a template argument, so each use makes a function of its own that fits the plain
// pointer type `Setter`.
template <double DisplayObject::*Member>
void setNumber(DisplayObject& object, std::string_view key, const Value& value) {
    object.*Member = numberField(key, value);
}

// Takes the value by its truth alone, so there is no type check that could throw.
template <bool DisplayObject::*Member>
void setFlag(DisplayObject& object, std::string_view, const Value& value) {
    object.*Member = value.isTruthy();
}

template <void (Body::*Set)(double)>
void setBodyNumber(DisplayObject& object, std::string_view key, const Value& value) {
    try {
        // Without a body the field is ignored, and its value is not checked either.
        if (object.body)
            (object.body.*Set)(numberField(key, value));
    } catch (const std::invalid_argument& refusal) {
        throw Error(refusal.what());
    }
}

template <void (Body::*Set)(bool)>
void setBodyFlag(DisplayObject& object, std::string_view, const Value& value) {
    (object.body.*Set)(value.isTruthy());
}

template <double stage::Size::*Side>
void setSide(DisplayObject& object, std::string_view key, const Value& value) {
    // Images and rects each declare their own `size`, so both casts are tried.
    if (auto* image = dynamic_cast<stage::Image*>(&object))
        image->size.*Side = numberField(key, value);
    else if (auto* rect = dynamic_cast<stage::Rect*>(&object))
        rect->size.*Side = numberField(key, value);
}

void setName(DisplayObject& object, std::string_view, const Value& value) {
    object.name = value.toString();
}

void setBlendMode(DisplayObject& object, std::string_view key, const Value& value) {
    // The position in the list is cast to the enumeration, so the words must stand in the order of
    // `stage::BlendMode`.
    object.blendMode = static_cast<stage::BlendMode>(choiceField(key, value, {"normal", "add", "multiply"}));
}

void setBodyType(DisplayObject& object, std::string_view key, const Value& value) {
    if (object.body)
        object.body.setType(static_cast<stage::BodyType>(choiceField(key, value, {"static", "kinematic", "dynamic"})));
}

void setStrokeWidth(DisplayObject& object, std::string_view key, const Value& value) {
    if (auto* shape = dynamic_cast<stage::Shape*>(&object))
        shape->strokeWidth = numberField(key, value);
}

void setAnchorChildren(DisplayObject& object, std::string_view, const Value& value) {
    if (stage::Group* group = object.asGroup())
        group->anchorChildren = value.isTruthy();
}

// A new field needs a setter and a line here. Names are compared exactly, including case.
constexpr std::pair<std::string_view, Setter> realFields[] = {
    {"name", setName},
    {"isVisible", setFlag<&DisplayObject::isVisible>},
    {"isHitTestable", setFlag<&DisplayObject::isHitTestable>},
    {"x", setNumber<&DisplayObject::x>},
    {"y", setNumber<&DisplayObject::y>},
    {"xScale", setNumber<&DisplayObject::xScale>},
    {"yScale", setNumber<&DisplayObject::yScale>},
    {"rotation", setNumber<&DisplayObject::rotation>},
    {"alpha", setNumber<&DisplayObject::alpha>},
    {"anchorX", setNumber<&DisplayObject::anchorX>},
    {"anchorY", setNumber<&DisplayObject::anchorY>},
    {"width", setSide<&stage::Size::width>},
    {"height", setSide<&stage::Size::height>},
    {"blendMode", setBlendMode},
    {"strokeWidth", setStrokeWidth},
    {"anchorChildren", setAnchorChildren},
    {"bodyType", setBodyType},
    {"isFixedRotation", setBodyFlag<&Body::setFixedRotation>},
    {"isSleepingAllowed", setBodyFlag<&Body::setSleepingAllowed>},
    {"isBullet", setBodyFlag<&Body::setBullet>},
    {"isSensor", setBodyFlag<&Body::setSensor>},
    {"gravityScale", setBodyNumber<&Body::setGravityScale>},
    {"linearDamping", setBodyNumber<&Body::setLinearDamping>},
    {"angularDamping", setBodyNumber<&Body::setAngularDamping>},
};

} // namespace

void applyFields(DisplayObject& object, const Table& fields) {
    // Fields take effect in the order of the table's entries, not in that of `realFields`. When
    // one throws, those before it stay applied.
    for (const auto& [key, value] : fields.entries())
        for (const auto& [name, set] : realFields)
            if (key.text() && *key.text() == name)
                set(object, name, value);
}

double numberField(std::string_view key, const Value& value) {
    // Infinity and NaN are refused as well, such as the infinity that the value list reader puts
    // in place of a number it cannot convert.
    if (!value.number() || !std::isfinite(*value.number()))
        throw Error(fmt::format("\"{}\" must be a number, not {}", key, value.toString()));
    return *value.number();
}

std::size_t choiceField(std::string_view key, const Value& value, std::initializer_list<std::string_view> choices) {
    // The value is compared by its text, and the result counts from 0: "multiply" among normal,
    // add and multiply gives 2.
    const auto* found = std::find(choices.begin(), choices.end(), value.toString());
    if (found == choices.end())
        throw Error(fmt::format("\"{}\" must be one of {}, not {}", key, fmt::join(choices, ", "), value.toString()));
    return found - choices.begin();
}

double numberOr(const Table& fields, std::string_view key, double fallback) {
    const Value& value = fields[key];
    // Only an absent field falls back; one that is present but no finite number throws, so a
    // mistake in the map is not hidden by the default.
    return value.isNothing() ? fallback : numberField(key, value);
}

} // namespace quorl
