/*
 * Runs one scene change at a time, as a state machine on the stage's clock. `gotoScene` begins a
 * change or parks it in `next`; repeated calls of `step` then fade the view, swap the scenes at
 * half time and finish. A scene that was left waits in `hidden` until `removeHidden` or `clear`
 * destroys it.
 */
#include "stage/scenes.hpp"

#include "stage/stage.hpp"

namespace stage {

void Scenes::gotoScene(const std::string& name, Millis fade) {
    if (!exists(name))
        throw std::invalid_argument("there is no scene \"" + name + '"');
    // There is one place to wait: a later request replaces the one already in `next`.
    if (change)
        next = {name, fade};
    else
        begin({name, fade});
}

void Scenes::begin(Request request) {
    if (!views)
        views = stage.root().add<Group>();
    // Set before the old scene hears "will", so that a `gotoScene` from inside its `hide` waits
    // its turn.
    change = {std::move(request), stage.now()};
    hideCurrent(Phase::will);
}

void Scenes::step() {
    if (!change)
        return;
    const Duration elapsed = stage.now() - change->start, half = Duration(change->request.fade) / 2;
    if (!change->hasSwapped && elapsed >= half)
        swapIn();
    // With a fade of 400, `half` is 200: alpha is 0.5 at 100, 0 at 200 and 0.5 again at 300. A
    // fade of 0 never gets in here, so nothing is divided by zero, and the whole change ends in
    // one step.
    if (elapsed < 2 * half) {
        if (current.view)
            current.view->alpha = std::abs(1.0 * elapsed / half - 1);
        return;
    }
    current.view->alpha = 1;
    showCurrent(Phase::did);
    // Reset only after "did", so a change that the new scene asks for in `show` is in `next` by
    // now and begins below.
    change.reset();
    if (next)
        begin(*std::exchange(next, std::nullopt));
}

void Scenes::swapIn() {
    change->hasSwapped = true;
    if (current.scene) {
        current.view->isVisible = false;
        hideCurrent(Phase::did);
        hidden.push_back(std::move(current));
    }
    current = {change->request.name, views->add<Group>()};
    showCurrent(Phase::will);
}

void Scenes::hideCurrent(Phase phase) {
    if (current.scene)
        stage.errors.guard("scene", [&] { current.scene->hide(phase); });
}

void Scenes::showCurrent(Phase phase) {
    try {
        // Built on "will" only; "did" finds the scene there. An exception from the factory or from
        // `show` is fatal, while `hideCurrent` has `guard` report one and go on.
        if (!current.scene)
            current.scene = factories.at(current.name)(*current.view);
        current.scene->show(phase);
    } catch (const std::exception& error) {
        throw FatalError("The scene \"" + current.name + "\" cannot be shown: " + error.what());
    }
}

void Scenes::removeHidden() {
    // The list is emptied first. The scenes themselves live until the loop ends, after all their
    // views have been removed.
    for (const Visit& visit : std::exchange(hidden, {}))
        visit.view->removeSelf();
}

void Scenes::clear() {
    if (current.view)
        hidden.push_back(std::exchange(current, {}));
    removeHidden();
    change.reset();
    next.reset();
}

} // namespace stage
