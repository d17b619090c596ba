/*
 * Advances the display tree in fixed steps and paints it on request. A step moves the clock first,
 * then runs input, timers, animations and the rest against that one time. A single transform, made
 * at construction, relates content units to pixels.
 */
#include "stage/stage.hpp"

namespace stage {
namespace {

Transform letterbox(const DeviceInfo& screen, Size content) {
    // The smaller ratio fits both ways: content of 400x200 on 800x600 pixels gets scale 2 and
    // margins of 0 and 100.
    const double scale = std::min(screen.pixelWidth / content.width, screen.pixelHeight / content.height);
    const Point margin{(screen.pixelWidth - content.width * scale) / 2,
                       (screen.pixelHeight - content.height * scale) / 2};
    return {scale, 0, 0, scale, margin};
}

std::size_t countBelow(const Group& group) {
    std::size_t count = group.numChildren();
    for (const auto& child : group.children())
        if (const Group* inner = child->asGroup())
            count += countBelow(*inner);
    return count;
}

} // namespace

Stage::Stage(Device& device, Size content)
    : device(device), content(content), contentToPixels(letterbox(device.info, content)),
      rootGroup(std::make_shared<Group>(*this)) {}

Stage::~Stage() {
    // Done while all members still stand; by themselves, `animated` would be destroyed before the
    // tree.
    scenes.clear();
    rootGroup->removeSelf();
    audio.stopAll();
}

void Stage::step() {
    timers.setClock(++clock);
    device.events.setClock(clock);
    audio.step();

    touches.deliver();
    device.events.serve(clock, errors);
    timers.serve(clock, errors);
    transitions.serve(errors);
    scenes.step();
    advanceAnimations();
    physics.step(errors);
    enterFrame.emit();
}

void Stage::queueKey(KeyEvent event) {
    device.events.start({}, [this, event = std::move(event)] { keys.emit(event); });
}

void Stage::queueSystemEvent(SystemEvent event) {
    device.events.start({}, [this, event] { systemEvents.emit(event); });
}

void Stage::animate(DisplayObject& object) {
    // The flag keeps an object from being listed twice, also when its own listener calls `play`
    // during `advance`.
    if (!object.isRemoved() && !std::exchange(object.isAnimating, true))
        animated.emplace_back(object);
}

void Stage::advanceAnimations() {
    // Listeners may append to the list, so go by index, and close the gaps behind.
    std::size_t kept = 0;
    // Objects appended during the loop lie beyond this count, so they wait for the next step and
    // survive the erase.
    const std::size_t count = animated.size();
    for (std::size_t i = 0; i < count; ++i) {
        DisplayObject& object = *animated[i];
        object.isAnimating = !object.isRemoved() && object.advance();
        if (object.isAnimating)
            std::swap(animated[kept++], animated[i]);
    }
    animated.erase(animated.begin() + static_cast<std::ptrdiff_t>(kept),
                   animated.begin() + static_cast<std::ptrdiff_t>(count));
}

std::span<const Quad> Stage::draw() {
    painter.begin(device.info.pixelWidth, device.info.pixelHeight);
    rootGroup->paint(painter, contentToPixels, 1);
    return painter.quads();
}

Handle<Image> Stage::captureGreyScreen(Group& parent) {
    // This calls `draw`, so quads obtained from it earlier are no longer valid.
    const ImageSheet picture(device.graphics.captureGrey(draw(), background), Filter::nearest);
    auto capture = parent.add<Image>(picture, 1, screenBounds().size());
    capture->moveTo({content.width / 2, content.height / 2});
    return capture;
}

std::chrono::seconds Stage::wallClock() const {
    // Follows the steps taken, not real time: 90 steps after launch add 1 second.
    return device.info.launchTime + std::chrono::floor<std::chrono::seconds>(clock);
}

Bounds Stage::screenBounds() const {
    // Zero or negative, by the margin: with scale 2 and a top margin of 100 pixels, y is -50.
    const Point corner = pixelToContent({0, 0});
    return {corner.x, corner.y, content.width - corner.x, content.height - corner.y};
}

std::size_t Stage::objectCount() const {
    return countBelow(*rootGroup);
}

} // namespace stage
