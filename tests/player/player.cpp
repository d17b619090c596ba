/*
 * Plays the game through the host: each action hands over its input and then makes a step, so the
 * game has reacted by the time the action returns. What is on the screen is read by walking the
 * stage's tree, and what is not there ends in an exception. Scene changes rest on waitUntil, which
 * steps until a condition holds.
 */
#include "player/player.hpp"

#include "host/input.hpp"

#include <nlohmann/json.hpp>

namespace player {
namespace {

host::Options withAssets(host::Options options) {
    if (options.assets.empty())
        options.assets = TOBREL_SOURCE_DIR "/assets";
    return options;
}

// Depth first, a group before what is in it. A hidden or transparent group is skipped with its
// whole content, and a group that matches is still searched for more.
void collect(const stage::Group& group, std::string_view name, Objects& found) {
    for (const auto& child : group.children()) {
        if (!child->isVisible || child->alpha <= 0)
            continue;
        if (child->name == name)
            found.push_back(child);
        if (const stage::Group* inner = child->asGroup())
            collect(*inner, name, found);
    }
}

} // namespace

Player::Player(host::Options options) : host(withAssets(std::move(options))) {
    host.step();
}

stage::Ticks Player::waitUntil(const std::function<bool()>& condition, stage::Duration patience) {
    stage::Ticks waited{};
    for (; !condition(); ++waited) {
        if (waited > patience)
            throw std::runtime_error("waited in vain, in the scene \"" + scene() + '"');
        // No step passes behind a dialog, so without this check waited would go on counting steps
        // that were never made.
        if (host.step() == 0)
            throw std::runtime_error("cannot wait behind the dialog \"" + host.dialog()->title + '"');
    }
    return waited;
}

Objects Player::shown(std::string_view name) const {
    Objects found;
    collect(app.stage.root(), name, found);
    return found;
}

stage::DisplayObject& Player::the(std::string_view name) const {
    const Objects found = shown(name);
    if (found.empty())
        throw std::runtime_error("nothing named \"" + std::string(name) + "\" is shown");
    return *found.front();
}

void Player::tap(std::string_view name) {
    host.tap(the(name).localToContent());
    host.step();
}

void Player::tapScreen() {
    host.tap({globals.W / 2, 0.22 * globals.H});
    host.step();
}

void Player::answer(int button) {
    host.answer(button);
    host.step();
}

void Player::type(std::initializer_list<SDL_Keycode> keys) {
    host::Input keyboard(host, [](stage::Point shares) { return shares; });
    for (const SDL_Keycode key : keys) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
            keyboard.handle({.key = {.type = type, .keysym = {.sym = key}}}, host.renderer.screen);
        host.step();
    }
}

void Player::goTo(const std::string& target) {
    if (host.dialog() && scene().empty())
        host.dialogs.close(0);
    app.changeScene(target);
    // When the target is the scene already showing, as in a retry, the second wait alone would end
    // at once, before the change had begun.
    waitUntil([&] { return scene() == game::scene::transit; });
    waitUntil([&] { return scene() == target; });
    wait(100ms);
}

void Player::startRun() {
    globals.firstrun = globals.comingFromMain = false;
    goTo(game::scene::level);
}

void Player::runToGameOver() {
    waitUntil([&] { return !shown("retry").empty(); });
    wait(300ms);
}

int Player::printed(std::string_view line) const {
    return static_cast<int>(std::count(host.console.begin(), host.console.end(), line));
}

nlohmann::json Player::savedStatistics() const {
    // A file that cannot be read gives JSON null instead of a parse error.
    return nlohmann::json::parse(stage::readFile(host.device.info.data / globals.fileTable).value_or("null"));
}

} // namespace player
