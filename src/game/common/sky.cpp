/*
 * Paints the backdrop and keeps it alive without a frame loop. A flier's crossing is a tween whose
 * completion starts the next crossing the other way, and a star's finished sequence moves it and
 * starts another. These callbacks hold `this`, so the Sky must outlive the tweens and sprites that
 * it starts.
 */
#include "game/common/sky.hpp"

#include "game/common/sprite_kind.hpp"

namespace game {
namespace {

using stage::Color;

struct Gradient {
    Color top, bottom;
};

constexpr std::array<Gradient, 3> gradients{{
    {Color::bytes(129, 214, 202), Color::bytes(240, 240, 227)},
    {Color::bytes(102, 255, 0), Color::bytes(230, 240, 227)},
    {Color::bytes(0, 102, 255), Color::bytes(0, 0, 255, 0.2f)},
}};

constexpr int skyStarCount = 10;

} // namespace

Size coveringScreen(const stage::Stage& stage, Size least) {
    // One unit to spare on each side, for what stands on a centre that was rounded down.
    const stage::Bounds screen = stage.screenBounds();
    // Each direction is settled by itself: a 300 x 600 screen with a least size of 360 x 570 gives
    // 360 x 602.
    return {std::max(least.width, screen.width() + 2), std::max(least.height, screen.height() + 2)};
}

double fittingScale(const stage::Stage& stage, Size size, double margin) {
    const stage::Bounds screen = stage.screenBounds();
    // The tighter direction decides, and the 1.0 prevents enlarging. For 196 x 280 with margin 10
    // on a 240 x 280 screen, the width would allow 1.12 but the height only 260 / 280, so the
    // scale is about 0.93.
    return std::min({1.0, (screen.width() - 2 * margin) / size.width, (screen.height() - 2 * margin) / size.height});
}

void Sky::addGradient(Group& view) const {
    const Size size = coveringScreen(stage, {360, 570});
    // `bgColornum` counts from 1, so 1 to 3 are valid; `at` throws for anything else.
    const Gradient& gradient = gradients.at(globals.bgColornum - 1);
    const auto bgsky = newRect(view, W / 2, H / 2, size.width, size.height);
    bgsky->name = "bgsky";
    bgsky->fillColor = gradient.top;
    bgsky->gradientTo = gradient.bottom;
}

void Sky::addFliers(Group& stars, Group& parallaxbg1, Group& parallaxbg2) {
    const auto plane = newSprite(stars, kinds::fliers, "plane");
    plane->moveTo({W, randomHeight()});
    plane->play();
    // The first crossing is level, since its goal is the plane's own height. Later ones climb or
    // sink towards a new height.
    crossAsPlane(plane, plane->y, false);

    const Lane lanes[] = {{stars, "bird_back", 0, 0, false},
                          {parallaxbg1, "bird_mid", 96, 0.01 * W, true},
                          {parallaxbg2, "bird_front", 128, 0.01 * W, true}};
    for (const Lane& lane : lanes)
        for (const bool rightward : {true, false}) {
            const auto bird = newSprite(lane.layer, kinds::fliers, lane.sequence);
            bird->moveTo({rightward ? 0 : W, lane.top + randomHeight()});
            bird->play();
            crossAsBird(bird, lane, rightward);
        }
}

void Sky::crossAsBird(const Handle<Sprite>& bird, const Lane& lane, bool rightward) {
    const double x = (rightward ? W : lane.leftEnd) + (lane.followsLayer ? lane.layer.x : 0);
    // The capture copies the Lane, because the array in `addFliers` is gone when a flight ends.
    // The copy still refers to the same layer, which must therefore outlive the flights.
    fly(bird, {x, lane.top + randomHeight()}, [=, this] { crossAsBird(bird, lane, !rightward); });
}

void Sky::crossAsPlane(const Handle<Sprite>& plane, double y, bool rightward) {
    // The picture is mirrored for the flight to the right. Birds are not turned in this way.
    plane->xScale = rightward ? -1 : 1;
    fly(plane, {rightward ? W : 0, y}, [=, this, nextY = randomHeight()] { crossAsPlane(plane, nextY, !rightward); });
}

void Sky::fly(const Handle<Sprite>& flier, Point goal, std::function<void()> next) {
    tween(flier,
          {.x = goal.x, .y = goal.y, .time = randomTime(20000, 30000), .delay = 2ms, .onComplete = std::move(next)});
}

void Sky::addSkyStars(Group& layer, StarSet set, double alpha) {
    for (int i = 0; i < skyStarCount; ++i)
        newStar(layer, set, [this](Sprite& star) {
            star.x = random(W);
            star.y = random(0.35 * H);
        })->alpha = alpha;
}

Handle<Sprite> Sky::newStar(Group& parent, StarSet set, std::function<void(Sprite&)> move) {
    const auto twinkle = [this, set](Sprite& star) {
        // `random(3)` counts from 1, so a draw of 2 gives "star2" in the first set and "star5" in
        // the second.
        star.play("star" + std::to_string(random(3) + static_cast<int>(set)));
    };
    auto star = newSprite(parent, kinds::stars);
    star->blendMode = stage::BlendMode::add;
    // The star sequences play once, and their end is what drives the cycle. The first twinkle,
    // started below, plays before `move` has been called.
    star->onSprite = [twinkle, move = std::move(move)](const SpriteEvent& event) {
        if (!hasEnded(event))
            return;
        move(event.target);
        twinkle(event.target);
    };
    twinkle(*star);
    return star;
}

} // namespace game
