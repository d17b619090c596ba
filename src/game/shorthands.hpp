#pragma once

#include "stage/emitter.hpp"
#include "stage/shapes.hpp"
#include "stage/sprite.hpp"
#include "stage/stage.hpp"

// The stage's words that the game uses on every page.
namespace game {

using namespace std::chrono_literals;
using stage::DisplayObject, stage::Group, stage::Image, stage::Sprite, stage::Emitter, stage::Rect, stage::Handle;
using stage::Easing, stage::Millis, stage::Point, stage::Size, stage::forever;
using stage::SpriteEvent, stage::TouchEvent, stage::CollisionEvent;
using std::floor;

inline Point floor(Point point) {
    return {floor(point.x), floor(point.y)};
}

inline Handle<Image> newImage(Group& parent, std::string_view file, double width, double height) {
    return parent.add<Image>(file, Size{width, height});
}

inline Handle<Image> newImage(Group& parent, const stage::ImageSheet& sheet, int frame, double width, double height) {
    return parent.add<Image>(sheet, frame, Size{width, height});
}

inline Handle<Rect> newRect(Group& parent, double x, double y, double width, double height) {
    auto rect = parent.add<Rect>(Size{width, height});
    rect->moveTo({x, y});
    return rect;
}

/// An alert listener that acts on the first button, and on nothing else.
inline auto onFirstButton(std::function<void()> action) {
    return [action = std::move(action)](const stage::AlertEvent& event) {
        if (event.clicked(1))
            action();
    };
}

/// A question of two answers, the first of which takes the player away, by `go`. The keyboard points first at the
/// second, which keeps him where he is: a key pressed in haste loses nothing.
inline stage::Alert askBeforeGoing(stage::Alert question, std::function<void()> go) {
    question.listener = onFirstButton(std::move(go));
    question.focus = 2;
    return question;
}

/// An absent or finished timer is ignored.
inline void cancelTimer(const stage::Timer& timer) {
    timer.cancel();
}

/// An absent object is ignored. A present one stops listening to the frame event as it goes.
inline void removeDisplayObject(const Handle<DisplayObject>& object) {
    if (object)
        object->removeSelf();
}

} // namespace game
