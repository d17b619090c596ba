/*
 * Plays the menu's opening, in a long form on the first visit and a short one on later visits. The
 * first shows the logo, drops the title and pans down to the hero, each step started by the end of
 * the one before; the return path sets those end states directly. Both meet in `startWalkAndGui`,
 * whose timers run the rest, while `menuEnterFrame` moves hero, dog and balloon by the sequences
 * that the timers have started.
 */
#include "game/app.hpp"
#include "game/menu/mainmenu.hpp"

namespace game {

void MenuIntro::begin() {
    // The flag is false on the first call and true from then on, so true means that the menu has
    // been shown before.
    if (std::exchange(globals.firstMainCall, true))
        takeReturnPath();
    else
        showLogo();
    after(1000ms, [this] { menu.onEveryFrame([this] { menuEnterFrame(); }); });
}

void MenuIntro::showLogo() {
    const auto fadeOut = [this] {
        tween(gfx.logotext, {.alpha = 0, .time = 350ms, .delay = 2ms, .easing = Easing::outQuad, .onComplete = [this] {
                                 playFirstIntro();
                             }});
    };
    // The logo takes 399 + 350 + 3000 + 2 + 350 ms, so `playFirstIntro` begins about 4.1 s after
    // this.
    tween(gfx.logotext,
          {.alpha = 1, .time = 350ms, .delay = 399ms, .easing = Easing::inQuad, .onComplete = [this, fadeOut] {
               after(3000ms, fadeOut);
           }});
}

void MenuIntro::playFirstIntro() {
    wakeHero();
    after(500ms, [this] {
        tween(groups.title,
              {.y = titleY(), .time = 2200ms, .delay = 1ms, .easing = Easing::outElastic, .onComplete = [this] {
                   onTitleLanded();
               }});
    });
    menu.services->onFirstIntro();
}

void MenuIntro::onTitleLanded() {
    lightTitle();
    tween(gfx.title_2, {.alpha = 1, .time = 450ms, .delay = 1ms, .easing = Easing::inQuad});
    menu.titleBird.flyIn();

    const auto walk = [this] {
        startWalkAndGui(menu.rules.firstVisitTimings);
        after(menu.rules.firstVisitTimings.stop, [this] { menu.services->onFirstWalkEnded(); });
    };
    tween(gfx.camfocusobj,
          {.y = player().y, .time = 450ms, .delay = 1200ms, .easing = Easing::inOutQuad, .onComplete = walk});
}

void MenuIntro::takeReturnPath() {
    wakeHero();
    menu.services->onReturn();
    groups.title->y = floor(titleY());
    menu.titleBird.sitOnTitle();
    gfx.title_2->alpha = 1;
    lightTitle();
    gfx.camfocusobj->y = player().y;
    startWalkAndGui(returnVisitTimings);
    menu.music->onReturn();
}

void MenuIntro::wakeHero() {
    after(1000ms, [this] { menu.speech.blinkEyes(); });
    menu.speech.checkIdleChatter();
}

void MenuIntro::lightTitle() const {
    for (const auto& star : data.titlestars)
        tween(star, {.alpha = 1, .time = 300ms});
    gfx.title_1->play();
}

void MenuIntro::startWalkAndGui(const WalkTimings& timings) {
    globals.trackingLevel = 0.1;
    gfx.dog->play();
    gfx.dog->onSprite = [](const SpriteEvent& event) {
        if (hasEnded(event))
            event.target.play("dogwalk");
    };

    Millis counterDelay = 1950ms;
    // The exchange hands out the current delay and stores the next: with a stagger of 100 ms the
    // counters start at 1950, 2050, 2150 and so on.
    for (const auto& counter : app.fonttasks.groups.counters())
        fadeIn(counter, std::exchange(counterDelay, counterDelay + timings.counterStagger));
    fadeIn(gfx.guipenny, 2000ms);
    fadeIn(gfx.guinugget, timings.nuggetIcon);
    fadeIn(groups.gui, timings.buttons, [this] { gfx.btn_tap->play(); });

    after(3000ms, [this] { gfx.playerbody->play("walking"); });
    // `stop` has to fall after the 3000 ms above, or the hero would start walking after he was
    // told to stand. It must also keep clear of the feeding at 11 s, whose animation it would cut
    // short.
    after(timings.stop, [this] {
        gfx.playerbody->play("standing");
        menu.speech.showText(lines::endOfWalk);
        after(2200ms, [this] { menu.titleBird.animatetitlebird(); });
    });
    after(11s, [this] { menu.feeding.begin(); });
}

void MenuIntro::fadeIn(const Handle<DisplayObject>& object, Millis delay, std::function<void()> then) const {
    tween(object,
          {.alpha = 1, .time = 500ms, .delay = delay, .easing = Easing::outQuad, .onComplete = std::move(then)});
}

void MenuIntro::menuEnterFrame() {
    const double deltaTime = menu.getDeltaTime(1);
    doZcheck();
    if (gfx.playerbody->sequence() == "walking")
        player().x += menu.rules.walkPerFrame;
    if (gfx.dog->sequence() == "dogwalk")
        gfx.dog->x += deltaTime;

    // The head circles with the hero's x, not with time, so it rests when he stands. One turn
    // takes 2 * pi / 0.3, or about 21, of walking.
    const double stride = 0.3 * (player().x - std::numbers::pi), bob = menu.rules.headBob;
    gfx.playerhead->moveTo({(2 * std::cos(stride) + 0.01) * bob, (2 * std::sin(stride) + 0.01) * bob});

    Group& balloon = *groups.comicballoon;
    // The place is worked out among the hero's siblings and passed on through content coordinates,
    // since the balloon may have another parent that does not move with the world.
    const Point beside = player().parent()->localToContent(
        {player().x + balloon.width() * 0.6 - 4, player().y - balloon.height() * 0.55});
    balloon.moveTo(balloon.parent()->contentToLocal(beside));
}

} // namespace game
