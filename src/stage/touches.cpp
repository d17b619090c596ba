/*
 * Turns queued finger input into calls of touch and tap listeners. A press opens a finger record,
 * later phases with the same id look it up, and an end or a cancellation erases it. While the
 * record holds a focus, that object alone is offered the input; otherwise the tree is searched
 * from the root and the hits are asked in turn until one takes it. A finger that ends without
 * straying also makes a tap.
 */
#include "stage/touches.hpp"

#include "stage/stage.hpp"

namespace stage {
namespace {

constexpr double tapSlack = 8; // content units
constexpr Millis doubleTapTime{300};

bool isNear(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y) <= tapSlack;
}

/// Lists what lies under `point` (in the object's parent's coordinates), top first, each group after its first hit.
void collectHits(DisplayObject& object, Point point, bool isSeen, std::vector<Handle<DisplayObject>>& hits) {
    // Hiding is passed down through `isSeen`, but a hit-testable group passes true to its children
    // again, even where it is hidden itself.
    isSeen = isSeen && object.isVisible && object.alpha > 0;
    if (Group* group = object.asGroup()) {
        const Point local = object.transform().applyInverse(point);
        const auto children = group->children();
        for (auto child = children.rbegin(); child != children.rend() && group->showsChildrenAt(local); ++child)
            collectHits(**child, local, isSeen || group->isHitTestable, hits);
    } else if ((isSeen || object.isHitTestable) &&
               object.localBounds().contains(object.transform().applyInverse(point))) {
        for (DisplayObject* hit = &object; hit; hit = hit->parent())
            if ((hit->onTouch || hit->onTap) && std::find(hits.begin(), hits.end(), Handle(*hit)) == hits.end())
                hits.emplace_back(*hit);
    }
}

} // namespace

void Touches::takeFocus(const TouchEvent& event) {
    if (const auto finger = fingers.find(event.id); finger != fingers.end())
        finger->second.focus = event.target;
}

void Touches::releaseFocus(const TouchEvent& event) {
    if (hasFocus(event))
        fingers.at(event.id).focus = {};
}

bool Touches::hasFocus(const TouchEvent& event) const {
    const auto finger = fingers.find(event.id);
    return finger != fingers.end() && finger->second.focus && &*finger->second.focus == &event.target;
}

void Touches::deliver() {
    // The queue is emptied before the loop, so input that a listener queues waits for the next
    // call.
    for (const Input& input : std::exchange(waiting, {})) {
        // A press of a finger that is still down means that its release was lost.
        if (input.phase == TouchPhase::began && fingers.contains(input.id))
            deliver({TouchPhase::cancelled, input.position, input.id});
        deliver(input);
    }
}

void Touches::deliver(const Input& input) {
    // Without multitouch a second finger gets no record, so its moves and its release are dropped
    // by the check below.
    if (input.phase == TouchPhase::began && (multitouch || fingers.empty()))
        fingers[input.id] = {input.position};
    if (!fingers.contains(input.id))
        return;
    Finger& finger = fingers.at(input.id);
    // Straying sticks: a finger that goes beyond the slack and comes back makes no tap.
    finger.hasStrayed = finger.hasStrayed || !isNear(finger.start, input.position);

    const auto offer = [&](DisplayObject& target) {
        return target.onTouch({input.phase, input.id, input.position, target});
    };
    if (const auto focus = finger.focus)
        stage.errors.guard("touch listener", [&] { offer(*focus); });
    else
        offerAt(input.position, offer);

    if (input.phase == TouchPhase::ended && !finger.hasStrayed)
        tap(input.position);
    if (input.phase == TouchPhase::ended || input.phase == TouchPhase::cancelled)
        fingers.erase(input.id);
}

void Touches::tap(Point position) {
    // Measured from the previous tap, not the first: taps at 0, 250 and 500 ms in one place count
    // 1, 2 and 3.
    const bool follows = stage.now() - lastTapTime <= doubleTapTime && isNear(position, lastTapPlace);
    numTaps = follows ? numTaps + 1 : 1;
    lastTapTime = stage.now();
    lastTapPlace = position;
    offerAt(position, [this](DisplayObject& target) { return target.onTap({numTaps}); });
}

void Touches::offerAt(Point position, const std::function<bool(DisplayObject&)>& offer) {
    std::vector<Handle<DisplayObject>> hits;
    collectHits(stage.root(), position, true, hits);
    // One guard spans the loop, so a listener that throws also ends the offering to the objects
    // below it.
    stage.errors.guard("touch listener", [&] {
        for (const auto& hit : hits)
            if (offer(*hit))
                break;
    });
}

} // namespace stage
