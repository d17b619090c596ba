/*
 * Runs the coin pool: fill() puts free coins on places ahead, collectTouched() finds those the
 * hero meets, and passed ones are parked for reuse. A collected coin counts at once, but the shown
 * number changes only when it has flown to the icon. The callbacks keep references into
 * `data.coins`, so the pool must stay in place while flights or bursts are pending.
 */
#include "game/app.hpp"
#include "game/levels/level_1.hpp"

namespace game {

void Coins::spin() const {
    for (const Coin& coin : data.coins)
        coin.coin->play();
}

void Coins::fill(Place& place) const {
    // The kind is tested first, so a place for something else keeps its `empty` flag for whoever
    // fills that kind.
    if (place.kind != Place::Kind::penny || !std::exchange(place.empty, false))
        return;
    const auto isFree = [](const Coin& coin) { return coin.allowed == PoolState::free; };
    if (const auto coin = std::find_if(data.coins.rbegin(), data.coins.rend(), isFree); coin != data.coins.rend())
        coin->placeAt(place.position);
}

void Coins::collectTouched() {
    for (auto coin = data.coins.rbegin(); coin != data.coins.rend(); ++coin)
        if (coin->isActive && coin->coingroup->isVisible && level.hero->isNear(*coin->coingroup) &&
            level.hero->touches(coin->coincollisionobj))
            CollectCoin(*coin);
}

void Coins::CollectCoin(Coin& coin) {
    // Cleared first, so that the next frame does not collect the same coin again during its
    // flight.
    coin.isActive = false;
    coin.collecteffect->play();
    // Taken before the parts change parents, so that they go on from where they were seen on
    // screen.
    const Point onScreen = level.view.contentToLocal(coin.coingroup->localToContent());
    for (DisplayObject* part : std::initializer_list<DisplayObject*>{&*coin.coin, &*coin.collectparticle}) {
        level.view.insert(*part);
        part->moveTo(onScreen);
    }
    coin.collectparticle->start();

    countUp(state.pennycount);
    latestCount = state.pennycount;
    app.mySounds.playEffect(app.mySounds.sfx.collect);

    const auto arrive = [this, &coin] {
        coin.coin->moveTo({-W, H});
        flashCoinIcon();
        // Coins may overlap in flight, so the latest total is printed rather than the one at
        // pick-up: if the count goes from 7 to 8 before the first coin lands, that coin already
        // shows 8.
        level.counters.printPennies(latestCount, level.bannerOffset());
    };
    const Point icon = gfx.guipenny->position();
    tween(coin.coin, {.x = icon.x, .time = 458ms, .delay = 1ms, .easing = Easing::inQuad});
    // Different easings for x and y bend the path into a curve. This tween ends last, at 461 ms
    // against 459 ms, so it carries the arrival.
    tween(coin.coin, {.y = icon.y, .time = 460ms, .delay = 1ms, .easing = Easing::outQuad, .onComplete = arrive});
    tween(coin.collectparticle,
          {.x = icon.x, .y = icon.y, .time = 460ms, .delay = 1ms, .easing = Easing::inQuad, .onComplete = [&coin] {
               coin.collectparticle->stop();
           }});
}

void Coins::flashCoinIcon() const {
    // A coin that lands during the last flash would otherwise have the old fade working against
    // the new one.
    stage.transitions.cancel("whitenoise");
    gfx.guipennyoverlay->alpha = 1;
    tween(gfx.guipennyoverlay,
          {.alpha = 0, .time = 160ms, .delay = 1ms, .easing = Easing::outQuad, .tag = "whitenoise"});
}

void Coins::recyclePassed() const {
    for (Coin& coin : data.coins)
        if (coin.allowed == PoolState::placed && coin.isPassed(*coin.coingroup))
            coin.park();
}

void Coins::parkAll() const {
    for (Coin& coin : data.coins)
        coin.park();
}

void Coins::popAll() const {
    Millis delay{};
    // The delay grows with each coin: 10 ms, 20 ms, 30 ms and so on.
    for (const Coin& coin : data.coins)
        after(delay += 10ms, [&coin] {
            coin.coin->isVisible = false;
            coin.collecteffect->play();
        });
}

} // namespace game
