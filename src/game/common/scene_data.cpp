/*
 * Builds what the scenes share: the world with its map and sky, the hero, his balloon, the counter
 * icons and the popup. `buildWorld` comes first, because the layers, the camera focus and the
 * fliers all need its map. The makers store their handles in the `SceneGfx` and `SceneGroups`
 * passed to them, where other code such as `Popup` finds them.
 */
#include "game/common/scene_data.hpp"

#include "Quorl/Quorl.hpp"
#include "game/app.hpp"

namespace game {

Group& SceneData::layer(std::string_view name) const {
    return map->layer(name);
}

void SceneData::updateView() const {
    map->updateView();
}

void SceneData::destroyMap() const {
    map->destroy();
}

void SceneData::setChannelVolumes() const {
    for (int each = 3; each <= 31; ++each)
        stage.audio.setVolume(each, 1);
    // These two come after the loop, which would otherwise set them back to 1.
    stage.audio.setVolume(6, 0.3);
    stage.audio.setVolume(12, 0.4);
}

void SceneData::buildWorld(Group& view, const std::string& stem) {
    // The gradient joins the view before the map, so it lies behind it.
    sky.addGradient(view);
    // A stem of "level" with `levelnum` 3 gives "maps/level3.json".
    map = app.maps.build("maps/" + stem + std::to_string(globals.levelnum) + ".json");
    view.insert(*map);
    map->setDamping(globals.mapDamping);
    map->setTrackingLevel(globals.trackingLevel);

    // The marker only tells where the start is: it is hidden, and its position is kept in
    // `startpos`.
    DisplayObject& marker = map->objectLayer("objects").displayObject("startpos");
    marker.isVisible = false;
    startpos = marker.position();
}

void SceneData::makeCameraFocus(Group& parent, Point place, SceneGfx& gfx) const {
    // An unseen square for the camera to follow, so that the view can be steered apart from the
    // hero.
    gfx.camfocusobj = newRect(parent, place.x, place.y, 6, 6);
    gfx.camfocusobj->isVisible = false;
    map->setCameraFocus(gfx.camfocusobj);
}

void SceneData::addFliers() {
    sky.addFliers(layer("stars"), layer("parallaxbg1"), layer("parallaxbg2"));
}

void SceneData::makeHero(Group& parent, SceneGfx& gfx, SceneGroups& groups) {
    groups.player = parent.add<Group>();
    gfx.playerbody = newSprite(*groups.player, kinds::heroBody, "standing");
    // The head has a group of its own, added after the body, so it is drawn in front and can be
    // moved with what is put on it.
    groups.head = groups.player->add<Group>();
    gfx.playerhead = newSprite(*groups.head, kinds::heroHead, "normal");
    groups.player->name = gfx.playerbody->name = "player";
}

SceneData::Balloon SceneData::newBalloon(Group& parent, std::string_view file, const std::string& textStem) const {
    const auto group = parent.add<Group>();
    group->anchorChildren = true;
    const std::string textFile = textStem + (app.speaksGerman() ? "de.png" : "en.png");
    Balloon balloon{group, newSprite(*group, kinds::balloon.inFile(file), "invisible"),
                    newSprite(*group, kinds::bubbleText.inFile(textFile), "text")};
    // Both sprites hang by their lower left corner, so balloon and text stay together at the same
    // point whatever their sizes.
    balloon.sprite->setAnchor(0, 1);
    balloon.text->setAnchor(0, 1);
    balloon.text->name = "bubbletext";
    balloon.text->isVisible = false;
    return balloon;
}

void SceneData::makeHeroBalloon(Group& parent, SceneGfx& gfx, SceneGroups& groups) const {
    const Balloon balloon = newBalloon(parent, "images/speechbubble.png", "images/bubbletext_");
    groups.comicballoon = balloon.group;
    gfx.comicballoon = balloon.sprite;
    gfx.bubbletext = balloon.text;
    // Picks one of the six texts; it stays hidden until the balloon is used.
    gfx.bubbletext->setFrame(random(1, 6));
}

Handle<Image> SceneData::newCounterIcon(Group& parent, std::string_view file, Point topRight) {
    auto icon = newImage(parent, file, 13, 13);
    // Anchored at its upper right corner, so that `topRight` is where that corner goes.
    icon->setAnchor(1, 0);
    icon->moveTo(topRight);
    return icon;
}

void SceneData::makePopupBackdrop(Group& view, SceneGfx& gfx) const {
    // Sized to cover the screen, since any uncovered edge would stay bright when the backdrop
    // darkens the scene.
    const Size size = coveringScreen(stage, {360, 512});
    gfx.popupBG = newImage(view, "images/popupmultbgoverlay.png", size.width, size.height);
    gfx.popupBG->name = "popupBG";
    gfx.popupBG->blendMode = stage::BlendMode::multiply;
    gfx.popupBG->moveTo(floor(Point{W / 2, H / 2}));
    // Starts clear; `Popup::open` fades it in.
    gfx.popupBG->alpha = 0;
}

void SceneData::makePopupGroup(Group& view, SceneGfx& gfx, SceneGroups& groups) const {
    groups.popup = view.add<Group>();
    // Takes its height from the same `PopupTravel` as `Popup`, so the first slide begins where
    // `close` later brings the window back.
    groups.popup->moveTo({floor(W / 2), PopupTravel(H).start});
    groups.popup->isVisible = false;
    // One factor for both axes keeps the window's proportions. The cancel button is a child, so it
    // scales and slides along.
    groups.popup->xScale = groups.popup->yScale = fittingScale(stage, popupWindow, 2);
    gfx.btn_cancel = newButton(*groups.popup, kinds::closeButton, "cancel", "cancel", {0, 114});
}

} // namespace game
