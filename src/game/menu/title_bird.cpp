/*
 * Moves the title's bird and runs its cycle: it idles, lets a dropping fall at a random spot, and
 * idles again once that has landed. Neither `flyIn` nor `sitOnTitle` starts the cycle; a call of
 * `animatetitlebird` does.
 */
#include "game/menu/mainmenu.hpp"

#include <fmt/core.h>

namespace game {

// The spot is picked in the title's own coordinates and carried through its transform, so it fits
// the title only where that stands at the call. Each call picks anew.
Point TitleBird::perch() {
    const Group& title = *groups.title;
    return title.transform().apply(Point{random(32) - 20.0, 36 - title.height() / 2});
}

void TitleBird::flyIn() {
    const Point goal = perch();
    tween(gfx.titlebird,
          {.x = goal.x, .y = goal.y, .time = 2200ms, .delay = 1ms, .easing = Easing::outQuad, .onComplete = [this] {
               gfx.titlebird->perform(Bird::looking2);
           }});
}

void TitleBird::sitOnTitle() {
    gfx.titlebird->moveTo(perch());
    gfx.titlebird->perform(Bird::looking2);
}

void TitleBird::animatetitlebird() {
    gfx.titlebird->perform(Bird::looking2);
    after(4000ms + randomTime(1, 20000), [this] { MakePoop(); });
}

void TitleBird::MakePoop() {
    Bird& bird = *gfx.titlebird;
    bird.perform(Bird::pooping);
    // With W at 480 this lands at most 216 to either side of the bird.
    const double targetX = floor(bird.x - random(W * 0.9) + W * 0.45);
    bird.xScale = targetX < bird.x ? -1 : 1;
    gfx.pooppixel->moveTo({bird.x + 8 * bird.xScale, bird.y - 4});
    gfx.pooppixel->isVisible = true;

    const double heroY = player().localToContent().y;
    stage.print(fmt::format("= {}", heroY));
    const auto land = [this] {
        animatetitlebird();
        gfx.pooppixel->isVisible = false;
        showpoopsplash();
    };
    const Millis time = randomTime(450, 650);
    // Sideways motion that slows and a fall that speeds up make an arc. `land` hangs on the fall,
    // which starts 1 ms later and so ends last.
    tween(gfx.pooppixel, {.x = targetX, .time = time, .delay = 230ms, .easing = Easing::outQuad});
    tween(gfx.pooppixel,
          {.y = heroY + 32 + random(72), .time = time, .delay = 231ms, .easing = Easing::inQuad, .onComplete = land});
}

void TitleBird::showpoopsplash() {
    Group& ground = data.layer("Ground");
    const auto splash = newSprite(ground, kinds::poop);
    splash->name = "splash";
    splash->moveTo(ground.contentToLocal(gfx.pooppixel->position()));
    splash->alpha = 0.85;
    splash->play("splash" + std::to_string(random(4)));
    tween(splash, {.alpha = 0, .time = 400ms, .delay = 11s, .onComplete = [splash] { removeDisplayObject(splash); }});

    // Each one goes in front of those before it, so the list runs from back to front.
    for (const Handle<DisplayObject>& inFront : std::initializer_list<Handle<DisplayObject>>{
             groups.player, groups.birds, groups.gui, gfx.popupBG, groups.popup})
        inFront->toFront();
    menu.services->keepAdvertInFront();
}

} // namespace game
