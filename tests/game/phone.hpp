#pragma once

#include "game/app.hpp"
#include "support/fake_device.hpp"

namespace game_test {

/// The game launched on a device that records what it is asked. `prepare` may change the device first.
struct Phone : support::FakeDevice {
    explicit Phone(const std::function<void(Phone&)>& prepare = {}) {
        if (prepare)
            prepare(*this);
        app.emplace(device);
    }

    void step(int steps = 1) {
        for (int each = 0; each < steps; ++each)
            app->stage.step();
    }

    void wait(stage::Duration time) { step(static_cast<int>(std::chrono::ceil<stage::Ticks>(time).count())); }

    /// A finger down on the object's origin and up again, a step later.
    void tap(const stage::DisplayObject& object) {
        const stage::Point place = object.localToContent();
        app->stage.touches.queue(stage::TouchPhase::began, place);
        step();
        app->stage.touches.queue(stage::TouchPhase::ended, place);
        step();
    }

    /// The first object of that name in the tree, shown or not; empty if there is none.
    stage::Handle<stage::DisplayObject> find(std::string_view name) const { return find(app->stage.root(), name); }

    /// Steps until the condition holds, for at most a minute of game time.
    void stepUntil(const std::function<bool()>& condition) {
        for (int each = 0; !condition(); ++each) {
            if (each > 60 * stage::stepsPerSecond)
                throw std::runtime_error("waited in vain");
            step();
        }
    }

    std::optional<game::App> app;

private:
    static stage::Handle<stage::DisplayObject> find(const stage::Group& group, std::string_view name) {
        for (const auto& child : group.children()) {
            if (child->name == name)
                return child;
            if (const stage::Group* inner = child->asGroup())
                if (auto found = find(*inner, name))
                    return found;
        }
        return {};
    }
};

} // namespace game_test
