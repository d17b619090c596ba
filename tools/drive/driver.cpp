/*
 * Turns lines of text into lines of JSON. `serve` passes each line to `answer`, which looks up its
 * first word in `commands` and lets the handler read the rest and fill a reply that starts with
 * `ok` true. A handler refuses by throwing, and `answer` then drops the partial reply for one with
 * `ok` false; exceptions of types that it does not catch leave `serve` as well. Others can add to
 * the public map after construction. Two handlers capture `this`, which in a copied driver would
 * still mean the first one.
 */
#include "drive/driver.hpp"

#include "stage/sprite.hpp"

#include <istream>
#include <ostream>

namespace drive {
namespace {

using host::Dialog;

const char* nameOf(Dialog::Kind kind) {
    switch (kind) {
    case Dialog::Kind::alert: return "alert";
    case Dialog::Kind::share: return "share";
    case Dialog::Kind::leaderboard: return "leaderboard";
    case Dialog::Kind::interstitial: return "interstitial";
    case Dialog::Kind::video: return "video";
    }
    return "";
}

Json recordOf(stage::DisplayObject& object) {
    stage::Bounds bounds = object.contentBounds();
    // An object with empty bounds, as a group without children may have, is still given a place.
    if (bounds.isEmpty())
        bounds.include(object.localToContent());
    return {{"kind", object.asGroup()                        ? "group"
                     : dynamic_cast<stage::Sprite*>(&object) ? "sprite"
                                                             : "other"},
            {"x", number(object.x)},
            {"y", number(object.y)},
            {"left", number(bounds.left)},
            {"top", number(bounds.top)},
            {"right", number(bounds.right)},
            {"bottom", number(bounds.bottom)}};
}

// A hidden or fully transparent group ends the walk before its children, whatever their own flags
// say. A match does not end it, so an object and its descendants of the same name are all listed,
// the outer one first.
void listShown(stage::DisplayObject& object, const std::string& name, Json& list) {
    if (!object.isVisible || object.alpha <= 0)
        return;
    if (object.name == name)
        list.push_back(recordOf(object));
    if (const stage::Group* group = object.asGroup())
        for (const auto& child : group->children())
            listShown(*child, name, list);
}

Json refusal(const std::exception& error) {
    return {{"ok", false}, {"error", error.what()}};
}

} // namespace

Json number(double value) {
    // Below this limit a double holds each whole number exactly and the cast cannot overflow: 3.0
    // is written as 3, 2.5 stays as it is. Infinity equals its own floor, so it is the limit that
    // keeps it from the cast.
    constexpr double exactUpTo = 1e15;
    return value == std::floor(value) && std::abs(value) < exactUpTo ? Json(static_cast<std::int64_t>(value))
                                                                     : Json(value);
}

Driver::Driver(host::Headless& host) : host(host) {
    const auto touch = [&host](stage::TouchPhase phase) {
        // The phase is captured by value because the parameter is gone by the time the command
        // runs.
        return [&host, phase](Arguments& arguments, Json&) { host.touch(phase, arguments.point()); };
    };
    commands["press"] = touch(stage::TouchPhase::began);
    commands["move"] = touch(stage::TouchPhase::moved);
    commands["release"] = touch(stage::TouchPhase::ended);
    commands["tap"] = [&host](Arguments& arguments, Json&) { host.tap(arguments.point()); };
    commands["answer"] = [&host](Arguments& arguments, Json&) { host.answer(arguments.count()); };
    commands["shot"] = [&host](Arguments& arguments, Json&) { host.screenshot(arguments.rest()); };
    commands["back"] = [&host](Arguments& arguments, Json&) {
        arguments.none();
        host.back();
    };
    // Assigning the array first makes a name without matches answer [] and not null.
    commands["objects"] = [&host](Arguments& arguments, Json& reply) {
        listShown(host.stage().root(), arguments.rest(), reply["objects"] = Json::array());
    };
    commands["step"] = [this](Arguments& arguments, Json& reply) {
        // A plain `host` would name the constructor's parameter, which this lambda does not
        // capture. `count` has checked the whole line before the first step runs.
        this->host.step(arguments.count());
        describe(reply);
    };
    commands["state"] = [this](Arguments& arguments, Json& reply) {
        arguments.none();
        describe(reply);
    };
}

void Driver::describe(Json& reply) const {
    const stage::Stage& stage = host.stage();
    const std::string& scene = stage.scenes.currentName();
    reply["frame"] = stage.now().count();
    reply["scene"] = scene.empty() ? Json() : Json(scene);
    // A default that `describeMore` may overwrite. The JSON type keeps the order of insertion, so
    // the field stays in this place even then.
    reply["loading"] = false;
    reply["errors"] = stage.errors.count();
    reply["content"] = {number(stage.contentSize().width), number(stage.contentSize().height)};
    reply["dialog"] = nullptr;
    if (const Dialog* dialog = host.dialog())
        reply["dialog"] = {{"kind", nameOf(dialog->kind)}, {"title", dialog->title}, {"buttons", dialog->buttons}};
    describeMore(reply);
    reply["counts"] = {{"objects", stage.objectCount()},
                       {"timers", stage.timers.size()},
                       {"transitions", stage.transitions.size()},
                       {"bodies", stage.physics.bodyCount()}};
}

Json Driver::answer(std::string_view line) {
    try {
        Arguments arguments(line);
        const std::string_view name = arguments.word();
        // The map's `std::less<>` lets it search by view, without building a string. An empty line
        // gives an empty word and is refused like any unknown command.
        const auto command = commands.find(name);
        if (command == commands.end())
            throw std::invalid_argument("unknown command '" + std::string(name) + "'");
        Json reply{{"ok", true}};
        command->second(arguments, reply);
        return reply;
    } catch (const std::invalid_argument& error) {
        return refusal(error);
    } catch (const std::system_error& error) {
        return refusal(error);
    }
}

void Driver::serve(std::istream& input, std::ostream& output) {
    // An error can quote bytes of the input that are not valid UTF-8; `replace` writes a
    // substitute where `dump` would otherwise throw. Line breaks within strings are escaped, so a
    // reply stays on one line, and the flush lets a script wait for it before sending its next
    // command.
    for (std::string line; std::getline(input, line);)
        output << answer(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

} // namespace drive
