#pragma once

#include "stage/display_object.hpp"

#include <map>

namespace stage {

/// Delivers touches and taps: from the top object down, and from child to parent, until a listener takes them.
/// An object is out of reach while it or an ancestor is hidden or fully transparent, unless it is hit-testable.
class Touches {
public:
    explicit Touches(Stage& stage) : stage(stage) {}

    /// Without multitouch, only the first finger down counts.
    bool multitouch = false;

    /// For the host: delivered at the start of the next step. `position` is in content coordinates.
    void queue(TouchPhase phase, Point position, int id = 0) { waiting.push_back({phase, position, id}); }

    /// The rest of this touch goes to its target alone, wherever the finger is. The focus ends with the touch.
    void takeFocus(const TouchEvent& event);
    void releaseFocus(const TouchEvent& event);
    bool hasFocus(const TouchEvent& event) const;

    void deliver();

private:
    struct Input {
        TouchPhase phase;
        Point position;
        int id;
    };
    struct Finger {
        Point start;
        bool hasStrayed = false;
        Handle<DisplayObject> focus;
    };
    void deliver(const Input& input);
    void tap(Point position);
    void offerAt(Point position, const std::function<bool(DisplayObject&)>& offer);

    Stage& stage;
    std::vector<Input> waiting;
    std::map<int, Finger> fingers;
    Point lastTapPlace;
    Ticks lastTapTime{};
    int numTaps = 0;
};

} // namespace stage
