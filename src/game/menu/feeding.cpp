/*
 * Runs the bird feeding as a chain of timers, tweens and sprite events that renews itself. `begin`
 * starts the throwing animation, whose frames reach `onMenuSprite` through the handler set by
 * `watchHero`, so `watchHero` has to run first or no seed appears. The first seed to reach the top
 * of its bounce calls the birds in, and from then on `jumpBirdsToNewPos` repeats throw and hops.
 * `futter` and `originalPos` are both indexed by a bird's place in `data.birds`; an empty
 * `originalPos` means that the birds have not been called.
 */
#include "game/menu/mainmenu.hpp"

namespace game {
namespace {

constexpr int throwFrame = 13;
constexpr stage::Color seedColor = stage::Color::bytes(200, 177, 146);
constexpr Millis betweenThrows = 6400ms;

} // namespace

void Feeding::watchHero() {
    gfx.playerbody->onSprite = [this](const SpriteEvent& event) { onMenuSprite(event); };
}

void Feeding::onMenuSprite(const SpriteEvent& event) {
    Sprite& body = event.target;
    if (body.sequence() != "feeding")
        return;
    if (hasEnded(event))
        body.play("standing");
    else if (body.frame() == throwFrame)
        createFutter({player().x, player().y + 4});
}

void Feeding::begin() {
    feedbirds2();
    for (const auto& bird : data.birds)
        bird->isVisible = true;
}

void Feeding::feedbirds2() const {
    if (gfx.playerbody->sequence() != "feeding")
        gfx.playerbody->play("feeding");
}

void Feeding::createFutter(Point hand) {
    // Seed i belongs to bird i. The old handles are overwritten here, so the seeds of the last
    // throw must be removed, or their handles copied, before another throw begins.
    futter.resize(data.birds.size());
    for (auto& seed : futter) {
        const Point place = floor(Point{hand.x + random(4) - 2, hand.y + random(4) - 2});
        seed = newRect(data.layer("Ground"), place.x, place.y, 1, 1);
        seed->name = "seed";
        seed->fillColor = seedColor;
        moveFutter(seed);
    }
    groups.birds->toFront();
}

// Drops a seed by 32 while it slides sideways, then gives a quarter of the distance and time to
// `bounce`, which spends them once on the rise and once on the fall. A `dx` of 40 over 400 ms thus
// adds 10 in 100 ms twice, and the seed ends 60 from its start.
void Feeding::moveFutter(const Handle<Rect>& seed) {
    const double dx = random(W * 0.1) + 32;
    const Millis time = randomTime(300, 800), delay = randomTime(1, 26);
    tween(seed, {.x = floor(seed->x + dx), .time = time, .delay = delay, .easing = Easing::outQuad});
    tween(seed,
          {.y = floor(seed->y + 32), .time = time, .delay = delay, .easing = Easing::inQuad, .onComplete = [=, this] {
               bounce(seed, dx / 4, time / 4);
           }});
}

void Feeding::bounce(const Handle<Rect>& seed, double dx, Millis time) {
    const double height = random(16) + 4;
    const auto fallBack = [=, this] {
        if (originalPos.empty())
            callBirds();
        tween(seed, {.x = floor(seed->x + dx), .time = time, .easing = Easing::outQuad});
        tween(seed, {.y = floor(seed->y + height), .time = time, .easing = Easing::inQuad});
    };
    tween(seed, {.x = floor(seed->x + dx), .time = time, .delay = 1ms, .easing = Easing::inQuad});
    tween(
        seed,
        {.y = floor(seed->y - height), .time = time, .delay = 1ms, .easing = Easing::outQuad, .onComplete = fallBack});
}

void Feeding::callBirds() {
    originalPos.resize(data.birds.size());
    for (std::size_t i = 0; i < data.birds.size(); ++i) {
        const auto& bird = data.birds[i];
        const double x = floor(random(W - 52) + 26 + walked());
        if (bird->x < x)
            bird->xScale = -1;
        const Millis time = randomTime(1400, 2600), delay = randomTime(10, 660);
        // The seed's y is read now, when it may still be in flight; `moveBirdsAndPick` reads the
        // position again once the bird is down.
        tween(bird, {.y = floor(futter[i]->y), .time = time, .delay = delay, .easing = Easing::outQuad});
        tween(bird, {.x = x, .time = time, .delay = delay, .easing = Easing::inQuad, .onComplete = [this, i] {
                         moveBirdsAndPick(i);
                     }});
    }
    menu.speech.showText(lines::birdsArrive);

    // The seeds must outlast the landings, which read them at 660 + 2600 + 300 = 3560 ms at the
    // latest. The walk to the seed can last until 6561 ms, and the first hop waits until at least
    // 6400 + 100 + 800 = 7300, so the two do not pull at one bird together.
    after(betweenThrows, [this] {
        for (const auto& seed : futter)
            removeDisplayObject(seed);
        feedbirds2();
        after(randomTime(100, 800), [this] { jumpBirdsToNewPos(); });
    });
}

void Feeding::moveBirdsAndPick(std::size_t number) {
    const Handle<Bird>& bird = data.birds[number];
    bird->take(Bird::standing);
    bird->xScale = bird->x <= futter[number]->x + walked() ? 1 : -1;
    after(randomTime(1, 300), [this, number, bird] {
        bird->xScale = -1;
        bird->perform(Bird::hopping);
        bird->onSprite = [this, &self = *bird](const SpriteEvent& event) { onBirdSprite(event, self); };
        originalPos[number] = floor(futter[number]->position());

        const auto pick = [bird, turns = random(2) == 2] {
            if (turns)
                bird->xScale = 1;
            bird->perform(Bird::picking);
        };
        tween(bird, {.x = originalPos[number].x,
                     .time = randomTime(1500, 3000),
                     .delay = 1ms,
                     .easing = Easing::inOutQuad,
                     .onComplete = pick});
    });
}

void Feeding::onBirdSprite(const SpriteEvent& event, Bird& bird) const {
    if (bird.has(Bird::picking) && random(32) == 1)
        bird.perform(Bird::looking);
    else if (bird.has(Bird::looking) && hasEnded(event))
        bird.perform(Bird::picking);
}

void Feeding::jumpBirdsToNewPos() {
    for (std::size_t i = 0; i < data.birds.size(); ++i)
        after(randomTime(800, 1200), [this, i] { hop(i); });
    after(betweenThrows, [this] {
        // Each timer keeps its own copy of the handle, because `createFutter` may put a new seed
        // into the same slot before it fires.
        for (const auto& seed : futter)
            after(randomTime(1, 500), [seed] { removeDisplayObject(seed); });
        feedbirds2();
        after(randomTime(600, 1400), [this] { jumpBirdsToNewPos(); });
    });
}

void Feeding::hop(std::size_t number) {
    const Handle<Bird>& bird = data.birds[number];
    Point goal = originalPos[number];
    // A bird at its seed's x strays by up to about 32 sideways and 12 up or down; any other goes
    // back to its seed. From x 200 a draw of 50 leads to 218, and the next hop returns to 200.
    if (bird->x == goal.x)
        goal = floor(Point{bird->x + random(64) - 32, bird->y + random(24) - 12});
    const Millis time = randomTime(600, 1200);
    bird->perform(Bird::hopping);
    bird->xScale = random(2) == 1 ? 1 : -1;
    tween(bird, {.y = goal.y, .time = time, .delay = 1ms});
    tween(bird, {.x = goal.x, .time = time, .delay = 2ms, .onComplete = [bird] { bird->perform(Bird::picking); }});
}

} // namespace game
