/*
 * Reads and writes the fields of a `Settings` by their names as text. A constant table pairs each
 * name with a pointer to its member; `set` and `get` both look the key up there and visit the
 * pointer, so that the member's type picks the code that runs. On the way in, `as` turns the
 * passed `Preference` into that type or refuses it; on the way out, the member is wrapped in a
 * `Preference` again. An unknown key makes `set` throw, while `get` returns an empty optional.
 */
#include "Quorl/quorl_core/misc/settings.hpp"

#include "Quorl/quorl_core/misc/error.hpp"
#include "stage/shapes.hpp"

#include <fmt/core.h>

namespace quorl {
namespace {

using Member = std::variant<bool Settings::*, double Settings::*, std::string Settings::*, Style Settings::*,
                            std::shared_ptr<Table> Settings::*, std::shared_ptr<PrefixMethods> Settings::*>;

// A field can be reached by text only through its row here, so a new field of `Settings` needs one
// too, and its type must be among the alternatives of `Member`.
constexpr std::pair<std::string_view, Member> members[] = {
    {"displayBackgroundRectangle", &Settings::displayBackgroundRectangle},
    {"dotImpliesTable", &Settings::dotImpliesTable},
    {"spaceAfterEscapedPrefix", &Settings::spaceAfterEscapedPrefix},
    {"mathVariables", &Settings::mathVariables},
    {"escapedPrefixMethods", &Settings::escapedPrefixMethods},
    {"autoGenerateObjectPhysicsShapes", &Settings::autoGenerateObjectPhysicsShapes},
    {"ellipseRadiusMode", &Settings::ellipseRadiusMode},
    {"virtualObjectsVisible", &Settings::virtualObjectsVisible},
    {"objectsDefaultToData", &Settings::objectsDefaultToData},
    {"stylePointBasedObject", &Settings::stylePointBasedObject},
    {"styleEllipseObject", &Settings::styleEllipseObject},
    {"styleImageObject", &Settings::styleImageObject},
    {"styleRectObject", &Settings::styleRectObject},
    {"enableCamera", &Settings::enableCamera},
    {"cameraOffsetX", &Settings::cameraOffsetX},
    {"cameraOffsetY", &Settings::cameraOffsetY},
    {"defaultCameraTrackingLevel", &Settings::defaultCameraTrackingLevel},
    {"scaleCameraBoundsToScreen", &Settings::scaleCameraBoundsToScreen},
    {"enableCameraRounding", &Settings::enableCameraRounding},
    {"enableTileCulling", &Settings::enableTileCulling},
    {"enableObjectCulling", &Settings::enableObjectCulling},
    {"cullingMargin", &Settings::cullingMargin},
    {"enableRotatedMapCulling", &Settings::enableRotatedMapCulling},
    {"enableMultipleCullingFields", &Settings::enableMultipleCullingFields},
    {"detectMapPath", &Settings::detectMapPath},
    {"objTypeRectPointSquare", &Settings::objTypeRectPointSquare},
    {"redrawOnTileExistent", &Settings::redrawOnTileExistent},
    {"styleObject", &Settings::styleObject},
};

// The pointer leads into the constant array, so it stays valid for the whole run; null means an
// unknown key.
const Member* findMember(std::string_view key) {
    for (const auto& [name, member] : members)
        if (name == key)
            return &member;
    return nullptr;
}

/// The preference as a `T`, if it is one and is not empty.
template <class T>
std::optional<T> as(Preference& preference) {
    // A preference of another alternative becomes nothing, which the plain readers below answer
    // with an empty optional. No kind is converted: the text "5" does not pass for a number.
    const Value value = std::holds_alternative<Value>(preference) ? std::get<Value>(preference) : Value();
    if constexpr (std::is_same_v<T, bool>) {
        return value.boolean();
    } else if constexpr (std::is_same_v<T, double>) {
        return value.number();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.text() ? std::optional(*value.text()) : std::nullopt;
    } else {
        // A table setting can be given as a plain table too. It then gets a `Table` of its own, so
        // later changes to the caller's table do not reach it, whereas a passed `shared_ptr` stays
        // shared with the caller.
        if constexpr (std::is_same_v<T, std::shared_ptr<Table>>)
            if (value.table())
                return std::make_shared<Table>(*value.table());
        // An empty function or a null pointer is refused just as a wrong kind is. The value is
        // moved out, so a preference can be read this way only once.
        T* held = std::get_if<T>(&preference);
        return held && *held ? std::optional(std::move(*held)) : std::nullopt;
    }
}

} // namespace

void styleAsOutline(stage::DisplayObject& object) {
    // The cast to a reference throws `std::bad_cast` for an object that is no shape.
    auto& shape = dynamic_cast<stage::Shape&>(object);
    shape.fillColor = {0, 0, 0, 0};
    shape.strokeWidth = 5;
    shape.strokeColor = {1, 1, 1, 0.5};
}

void Settings::set(std::string_view key, Preference value, const std::function<void(const std::string&)>& warn) {
    if (const Value* plain = std::get_if<Value>(&value); plain && plain->isNothing())
        throw Error("Missing one or more arguments to `settings.set()` (`quorl.setPreference()`)");
    const Member* member = findMember(key);
    if (!member)
        throw Error(fmt::format("Unrecognized setting \"{}\".", key));
    if (key == "mathVariables" || key == "escapedPrefixMethods")
        warn(fmt::format("Warning: Setting \"{}\" cannot be set directly. There may be a dedicated setter for it.",
                         key));

    // Converts before it assigns, so a refused value leaves the old setting in place.
    const auto store = [&]<class T>(T Settings::*setting) {
        std::optional<T> typed = as<T>(value);
        if (!typed)
            throw Error(fmt::format("Setting \"{}\" cannot take a value of that kind.", key));
        this->*setting = std::move(*typed);
    };
    std::visit(store, *member);
}

std::optional<Preference> Settings::get(std::string_view key) const {
    const Member* member = findMember(key);
    if (!member)
        return std::nullopt;
    // Tables and prefix methods come back as the setting's own pointer, so a change made through
    // it changes the settings too.
    return std::visit([this](auto setting) { return Preference(this->*setting); }, *member);
}

} // namespace quorl
