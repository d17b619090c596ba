/*
 * Builds the house adverts once and opens the store page when they are touched. build() must run
 * before the other methods, since they use the handles it leaves in `globals`. The top banner
 * reacts to taps and goes through a short lock, while the bottom advert reacts to touches and
 * hides itself on release.
 */
#include "game/house_adverts.hpp"

#include "game/app.hpp"
#include "game/buttons.hpp"

namespace game {

void HouseAdverts::build() {
    globals.harvelockbanner = newBanner("images/harvelockbanner.png", 30, 0);
    globals.harvelockbanner->name = "harvelockbanner";
    globals.harvelockbanner->onTap = [this](const stage::TapEvent&) { return gotoharvelockstore(500ms); };

    const auto advert = globals.group_ZBwerbung = stage.root().add<Group>();
    advert->name = "Zibrast";
    newImage(*advert, "images/ZBbanner.png", 512, 190);
    const auto zbclickarea = newRect(*advert, -242, -81, 24, 24);
    zbclickarea->blendMode = stage::BlendMode::multiply; // white multiplied changes nothing, yet takes touches
    // The small area and the whole advert share one handler, which tells them apart by the
    // target's name.
    zbclickarea->onTouch = advert->onTouch = [this](const TouchEvent& event) { return onHouseAdvertTouch(event); };
    // The width is known only once the children are in, so the placing comes after them, as does
    // parking, which needs the height.
    advert->x = globals._soX + advert->width() / 2;
    parkBottomAdvert();

    // Nothing shows this taller banner.
    if (globals.adson)
        newBanner("images/HarvelockBanner.png", 50, globals._soY)->onTap = [this](const stage::TapEvent& tap) {
            return tap.numTaps == 1 && gotoharvelockstore(200ms);
        };
}

Handle<Image> HouseAdverts::newBanner(std::string_view file, double height, double top) const {
    auto banner = newImage(stage.root(), file, 320, height);
    banner->anchorY = 0;
    banner->moveTo({W / 2, top});
    banner->isVisible = false;
    return banner;
}

void HouseAdverts::showBannerInFront() const {
    globals.harvelockbanner->isVisible = true;
    globals.harvelockbanner->toFront();
}

void HouseAdverts::parkBottomAdvert() const {
    Group& advert = *globals.group_ZBwerbung;
    // `_soY` is 0 or negative, so subtracting it reaches the visible bottom edge. With H 320,
    // `_soY` -10 and a height of 190, y is 320 + 10 + 95 = 425.
    advert.y = H - globals._soY + advert.height() / 2;
    advert.isVisible = false;
}

bool HouseAdverts::gotoharvelockstore(Millis lockTime) {
    if (!lock.isActive()) {
        // The timer's callback is empty because only its running matters: further taps within
        // `lockTime` open nothing, yet still count as handled.
        lock = app.delayedCall(lockTime, [] {});
        stage.device.system.openURL(app.settings.Zibrast);
    }
    return true;
}

bool HouseAdverts::onHouseAdvertTouch(const TouchEvent& event) {
    if (!holdUntilRelease(event))
        return true;
    // Only a touch on the advert itself opens the page; a release on the small area just hides the
    // advert.
    if (event.target.name == "Zibrast") {
        stage.device.system.openURL(app.settings.Zibrast);
        globals.ZibrastWasViewed = true;
    }
    globals.group_ZBwerbung->isVisible = false;
    return true;
}

} // namespace game
