/*
 * Moves objects by interpolating from values captured at the start to the goals of a tween. `to`
 * stores an entry, and `serve` advances the running ones by the clock that the object refers to,
 * so the clock must be moved on before `serve` is called. Cancelling marks entries as over through
 * the same task list.
 */
#include "stage/transitions.hpp"

namespace stage {
namespace {

struct Field {
    std::optional<double> Tween::*goal;
    double DisplayObject::*value;
};

// The order fixes the index of each value in `Entry::from`, whose size of four must match.
constexpr std::array<Field, 4> fields{{{&Tween::x, &DisplayObject::x},
                                       {&Tween::y, &DisplayObject::y},
                                       {&Tween::rotation, &DisplayObject::rotation},
                                       {&Tween::alpha, &DisplayObject::alpha}}};

std::array<double, fields.size()> valuesOf(const DisplayObject& object) {
    std::array<double, fields.size()> values{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        values[i] = object.*fields[i].value;
    return values;
}

} // namespace

double ease(Easing easing, double t) {
    constexpr double elasticPeriod = 0.3;
    switch (easing) {
    case Easing::linear: break;
    case Easing::inQuad: return t * t;
    case Easing::outQuad: return t * (2 - t);
    case Easing::inOutQuad: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Easing::outElastic: return 1 - std::exp2(-10 * t) * std::cos(2 * std::numbers::pi * t / elasticPeriod);
    }
    return t;
}

Transition Transitions::to(Handle<DisplayObject> target, Tween tween) {
    if (!target)
        return {};
    Entry entry{{}, std::move(target), std::move(tween)};
    entry.start = now + entry.tween.delay;
    // Without a delay the start values are taken at once, so changes made before the next `serve`
    // do not shift them.
    if (entry.start == now)
        entry.from = valuesOf(*entry.target);
    return entries.add(std::move(entry));
}

void Transitions::cancel(std::string_view tag) {
    entries.serve([&](Entry& entry) { entry.isOver = entry.tween.tag == tag; });
}

void Transitions::cancelAll() {
    entries.serve([](Entry& entry) { entry.isOver = true; });
}

void Transitions::serve(Errors& errors) {
    entries.serve([&](Entry& entry) {
        entry.isOver = !entry.target;
        if (entry.isOver || now < entry.start)
            return;
        if (!entry.from)
            entry.from = valuesOf(*entry.target);

        const Tween& tween = entry.tween;
        const auto elapsed = now - entry.start;
        entry.isOver = elapsed >= tween.time;
        // The last step uses exactly 1, because `outElastic` gives about 1.0005 at `t` = 1. It
        // also keeps a `time` of zero from being divided by.
        const double share = entry.isOver ? 1 : ease(tween.easing, 1.0 * elapsed / tween.time);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (const auto& goal = tween.*fields[i].goal)
                (*entry.target).*fields[i].value = std::lerp((*entry.from)[i], *goal, share);

        // Runs after the goals are written, so the callback finds the object in its final place.
        if (entry.isOver && tween.onComplete)
            errors.guard("transition", tween.onComplete);
    });
}

} // namespace stage
