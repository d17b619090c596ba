#pragma once

#include "stage/display_object.hpp"
#include "stage/signal.hpp"
#include "stage/time.hpp"

#include <array>
#include <optional>

namespace stage {

using Transition = Ticket;

enum class Easing { linear, inQuad, outQuad, inOutQuad, outElastic };

/// The share of the way covered at share `t` of the time.
double ease(Easing easing, double t);

/// Where an object is to go, and how. Fields without a value are left alone.
struct Tween {
    std::optional<double> x, y, rotation, alpha;
    Millis time{500};
    Millis delay{0};
    Easing easing = Easing::linear;
    std::string tag;
    std::function<void()> onComplete;
};

/// Moves and fades objects over time. A transition reads its start values when its delay ends, and ends silently
/// when its target is removed.
class Transitions {
public:
    explicit Transitions(const Ticks& clock) : now(clock) {}

    Transition to(Handle<DisplayObject> target, Tween tween);
    void cancel(std::string_view tag);
    void cancelAll();

    void serve(Errors& errors);
    std::size_t size() const { return entries.size(); }

private:
    struct Entry : Cancellable {
        Handle<DisplayObject> target;
        Tween tween;
        Duration start;
        std::optional<std::array<double, 4>> from;
    };
    const Ticks& now;
    TaskList<Entry> entries;
};

} // namespace stage
