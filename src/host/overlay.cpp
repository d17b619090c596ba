/*
 * Lays out and draws two sketches over the game: a banner, kept from frame to frame, and the
 * current dialog, laid out anew for each frame and each touch. A touch is tested against the size
 * that the last `draw` stored, so the buttons lie where they were shown. Buttons are numbered from
 * 1, and 0 stands for none.
 */
#include "host/overlay.hpp"

#include "host/dialog_view.hpp"

namespace host {

void Overlay::draw(SDL_Point pixels, double bannerHeight) {
    // The banner is up in every frame of a run, so it is laid out only when it changes.
    if (bannerHeight != sketchedBannerHeight || pixels.x != size.x || pixels.y != size.y) {
        size = pixels;
        sketchedBannerHeight = bannerHeight;
        banner.begin(size);
        if (bannerHeight > 0)
            sketchBanner(banner, bannerHeight * banner.screen().height());
    }
    renderer.draw(banner.quads());

    if (dialogs.current()) {
        buttons();
        renderer.draw(dialog.quads());
    } else {
        dialog.forgetTexts();
    }
}

std::vector<stage::Bounds> Overlay::buttons() {
    const Dialog* shown = dialogs.current();
    if (!shown)
        return {};
    dialog.begin(size);
    auto places = shown->isAdvert() ? sketchAdvert(dialog, *shown) : sketchCard(dialog, *shown);
    // On a sketch 320 units wide, a button's edge at 80 becomes 0.25, which compares directly with
    // a touch's place.
    const stage::Transform toShares{.xx = 1 / dialog.screen().width(), .yy = 1 / dialog.screen().height()};
    for (stage::Bounds& place : places)
        place = toShares.apply(place);
    return places;
}

void Overlay::touch(stage::TouchPhase phase, stage::Point place) {
    Dialog* shown = dialogs.current();
    if (!shown)
        return;
    const auto places = buttons();
    const auto hit = std::find_if(places.begin(), places.end(), [&](const auto& area) { return area.contains(place); });
    const int button = hit == places.end() ? 0 : static_cast<int>(hit - places.begin()) + 1;
    if (button != 0)
        shown->focus = button;

    // A move leaves `pressed` alone, so a finger may slide off its button and come back. Without
    // the test for 0, a touch that began and ended beside all buttons would match 0 with 0 and
    // close the dialog.
    if (phase == stage::TouchPhase::began)
        shown->pressed = button;
    else if (phase == stage::TouchPhase::ended && button != 0 && button == shown->pressed)
        dialogs.close(button);
    else if (phase != stage::TouchPhase::moved)
        shown->pressed = 0;
}

} // namespace host
