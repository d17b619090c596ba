#pragma once

#include "stage/audio.hpp"
#include "stage/image.hpp"
#include "stage/painter.hpp"
#include "stage/physics.hpp"
#include "stage/random.hpp"
#include "stage/resources.hpp"
#include "stage/scenes.hpp"
#include "stage/tables.hpp"
#include "stage/touches.hpp"
#include "stage/transitions.hpp"

namespace stage {

struct KeyEvent {
    enum class Phase { down, up };
    std::string keyName;
    Phase phase;
};

enum class SystemEvent { applicationStart, applicationSuspend, applicationResume, applicationExit };

/// The 2D layer: one display tree and everything that moves it, advanced in steps of exactly 1/60 s.
class Stage {
    Ticks clock{};

public:
    /// The content area is scaled evenly to fit the device's screen, and centred on it.
    Stage(Device& device, Size content);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    /// Input, service events, timers, transitions, sprites and particles, physics, frame listeners: in that order.
    void step();

    /// The picture as it stands, to be drawn over `background`. Valid until the next call.
    std::span<const Quad> draw();

    /// A grey picture of the whole screen, as a new top child of `parent`, centred on the content area.
    Handle<Image> captureGreyScreen(Group& parent);

    Group& root() const { return *rootGroup; }
    Ticks now() const { return clock; }
    std::chrono::seconds wallClock() const;
    void print(std::string_view line) const { device.system.print(line); }

    Size contentSize() const { return content; }

    /// The visible screen in content coordinates: the content area and the letterbox's margins.
    Bounds screenBounds() const;
    Point pixelToContent(Point pixel) const { return contentToPixels.applyInverse(pixel); }
    double pixelsPerUnit() const { return contentToPixels.xx; }

    // For the host: delivered in the next step.
    void queueKey(KeyEvent event);
    void queueSystemEvent(SystemEvent event);

    /// Calls the object's `advance` on every step from now on, until that returns false or the object is removed.
    void animate(DisplayObject& object);

    /// Every object in the tree, the root left out.
    std::size_t objectCount() const;

    Device& device;
    Color background{0, 0, 0};
    Filter defaultFilter = Filter::linear;

    Errors errors{device.system};
    Signal<> enterFrame{errors};
    Signal<const KeyEvent&> keys{errors};
    Signal<SystemEvent> systemEvents{errors};

    Random random;
    Random effectRandom; ///< For particles, so that a change to their look leaves a seed's game as it was.
    Resources resources{*this};
    Tables tables{device.info.data, device.system};
    Audio audio{device};
    Physics physics;
    Timers timers;
    Transitions transitions{clock};
    Touches touches{*this};
    Scenes scenes{*this};

private:
    void advanceAnimations();

    Size content;
    Transform contentToPixels;
    std::shared_ptr<Group> rootGroup;
    std::vector<Handle<DisplayObject>> animated;
    Painter painter;
};

} // namespace stage
