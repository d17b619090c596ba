/*
 * Defines the sheets, sequences and collision outlines of what lies on the track, and moves things
 * between waiting and placed. They are built off the screen or hidden; placeAt marks them used,
 * stores when they count as passed and moves them in. For obstacles and coins, park makes them
 * free again, while release ends the timers of an obstacle or pick-up that is removed.
 */
#include "game/levels/track_objects.hpp"

namespace game {
namespace {

using stage::BodyElement;

// Frame size, frame count and sheet size must agree: 1020 / 34 = 30 columns and as many rows give
// the 900 frames.
constexpr stage::SheetCut obstacles32sheet{"images/jumpobjects_32.png", {34, 34}, 900, {1020, 1020}};
constexpr stage::SheetCut obstacles64sheet{"images/64xobjects.png", {64, 64}, 100, {640, 640}};
constexpr stage::SheetCut specailsheet{"images/collectables.png", {32, 32}, 100, {320, 320}};

const SpriteKind pennies{{"images/pennies.png", {32, 32}, 16, {256, 64}},
                         {{"penny_normal", "1, 1-8", 1000ms, forever}}};
const SpriteKind collectEffects{{"images/collecteffect.png", {32, 64}, 40, {320, 256}},
                                {{"coleffect_1", "40, 1-10, 40", 900ms}, {"coleffect_2", "40, 11-20, 40", 900ms}}};

// Outline, no radius, density, friction, bounce.
const BodyElement chestBody{{{-14, 14}, {14, 14}, {14, -14}, {-14, -14}}, {}, 0.5, 0.2, 0.2};
const BodyElement coneBody{{{0, -12}, {12, 15}, {-12, 15}}, {}, 1, 0.3, 0.35};
// Indexed by frame - 1, so a big obstacle must be built with a frame from 1 to 4; beyond that,
// `at` throws.
const std::array<BodyElement, Obstacle::bigFrames> bigBodies{{
    {{{-26, -10}, {-22, -15}, {21, -15}, {25, -10}, {21, 25}, {-22, 25}}, {}, 2, 0.1, 0.1},
    {{{-14, -17}, {16, -17}, {16, 29}, {-14, 29}}, {}, 0.8, 0.3, 0.3},
    {{{-18, -6}, {7, -6}, {7, 29}, {-18, 29}}, {}, 0.3, 0.45, 0.4},
    {{{-16, -17}, {14, -17}, {14, 29}, {-16, 29}}, {}, 0.8, 0.3, 0.3},
}};

/// Coins and pick-ups float this far above their places.
constexpr double hover = 16;

} // namespace

const SpriteKind kinds::smallObstacles{obstacles32sheet, {{"obstacles1", "2-4"}, {"obstacles2", "31-36"}}};
const SpriteKind kinds::pooledSmallObstacles{obstacles32sheet, {{"obstacles1", "1-3"}}};
const SpriteKind kinds::bigObstacles{obstacles64sheet, {{"obstacles1", "1-20"}}};
const SpriteKind kinds::pickUps{specailsheet,
                                {
                                    {"collect", "6-11", 600ms},
                                    {"helmet", "1x3, 2-5", 1000ms, forever},
                                    {"gun", "12x3, 13-16", 1000ms, forever},
                                }};

// Waits as far left of the origin as the stage is high, so at -320 on a stage 320 high, with a
// static body that does not fall meanwhile.
Obstacle::Obstacle(stage::Stage& stage, const SpriteKind& kind, std::string_view sequence, int frame, Shape shape)
    : Sprite(stage, {stage, kind.cut}, kind.sequences), canExplode(shape == Shape::big && frame == explodingFrame),
      startPosX(-stage.contentSize().height) {
    name = "box";
    setSequence(sequence);
    setFrame(frame);
    x = startPosX;
    stage.physics.addBody(*this, stage::BodyType::staticBody,
                          {shape == Shape::big    ? bigBodies.at(frame - 1)
                           : shape == Shape::cone ? coneBody
                                                  : chestBody});
}

void Obstacle::placeAt(Point place, double margin) {
    // A place at 500 with a margin of 256 stores 244. isPassed adds x and the screen x, so an
    // obstacle still at 500 counts as passed once its screen x is below -256.
    markPlaced(place.x, margin);
    moveTo(place);
    body.setType(stage::BodyType::dynamic);
}

void Obstacle::park() {
    markFree();
    x = startPosX;
    body.setType(stage::BodyType::staticBody);
}

void Obstacle::release() {
    Sprite::release();
    // Otherwise a pending check could still run for an obstacle that has been removed.
    check.cancel();
}

Handle<PickUp> PickUp::make(Group& layer, const std::string& kind) {
    auto pickUp = layer.add<PickUp>();
    pickUp->name = kind;
    pickUp->sprite = newSprite(*pickUp, kinds::pickUps, kind);
    pickUp->isVisible = false;
    return pickUp;
}

void PickUp::placeAt(Point place) {
    markPlaced(place.x, smallMargin);
    moveTo({place.x, place.y - hover});
    isVisible = true;
    // `name` doubles as the sequence, so renaming a pick-up would break its animation.
    sprite->play(name);
}

void PickUp::release() {
    Group::release();
    check.cancel();
    pickUpCheck.cancel();
}

// The other parts are added to `coingroup`, so it must stay declared before them. Which of the two
// effects a coin has is drawn once and kept.
Coin::Coin(Group& layer)
    : coingroup(layer.add<Group>()), coincollisionobj(coingroup->add<stage::Circle>(10)),
      coin(newSprite(*coingroup, pennies)), collectparticle(coingroup->add<Emitter>("pixparticle.json")),
      collecteffect(newSprite(*coingroup, collectEffects, layer.stage.random(2) == 1 ? "coleffect_1" : "coleffect_2")) {
    coingroup->name = "penny";
    coingroup->y = -layer.stage.contentSize().height;
    // Cancels the lift of the group: for a place at y 200, the group sits at 184 and the circle at
    // 200.
    coincollisionobj->y = hover;
    coincollisionobj->isVisible = false;
    collectparticle->pause();
    collecteffect->anchorY = 0.75;
}

void Coin::placeAt(Point place) {
    markPlaced(place.x, smallMargin);
    coingroup->moveTo({place.x, place.y - hover});
}

void Coin::park() {
    markFree();
    coingroup->moveTo({0, -coingroup->stage.contentSize().height});
    collectparticle->stop();
    coin->isVisible = true;
    // These two may have been moved to another group, so they go back to the origin and into this
    // one. The circle and the effect are not gathered here, so code that takes them out must
    // return them.
    for (DisplayObject* part : std::initializer_list<DisplayObject*>{&*collectparticle, &*coin}) {
        part->moveTo({});
        coingroup->insert(*part);
    }
}

} // namespace game
