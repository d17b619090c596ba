/*
 * Builds what the menu shows and leaves it in its opening state: parked off the screen, hidden or
 * at alpha 0, for the intro, the feeding and the buttons to bring in. `loadstuff` runs the steps
 * in an order that matters, since the world supplies the layers that later steps fill, and what is
 * added to a group later is drawn in front. The handles go into `gfx`, `groups`, `birds` and
 * `titlestars`, through which the other pieces reach the objects.
 */
#include "game/menu/mainmenu_load_data.hpp"

namespace game {
namespace {

constexpr int titleStarCount = 6;
constexpr Size gridCell{56, 57};

// `dogwalk` repeats forever but `dogpiss` does not, because `MenuIntro` waits for a sequence of
// the dog to end before it lets him walk.
const SpriteKind dog{{"images/animals.png", {32, 32}, 1024, {1024, 1024}},
                     {{"dogpiss", "1x20, 2x5, 3x21, 4x4", 7000ms}, {"dogwalk", "5-8", 500ms, forever}}};
const SpriteKind titleTop{{"images/title_top.png", {228, 96}, 5, {228, 480}},
                          {{"titleglow", "1x17, 2-5, 1x59", 6000ms, forever}}};
const SpriteKind tvFlicker{{"images/tvflimmer.png", {106, 80}, 5, {106, 400}},
                           {{"flimmer", "1-4, 3, 2, 1-4, 3, 2, 1-5", 1500ms}}};
// The sheet is 168 / 56 = 3 cells across and 513 / 57 = 9 down, with a row for each place in
// `settingsGrid`. Button n therefore takes frames 3n - 2 to 3n, as button 4 takes 10 to 12. There
// is no `popbutton_2` because the second place is empty; a name put there would need one.
const SpriteKind gridButtons{{"images/popbuttons.png", gridCell, 27, {168, 513}},
                             {
                                 {"popbutton_1", "1-3"},
                                 {"popbutton_3", "7-9"},
                                 {"popbutton_4", "10-12"},
                                 {"popbutton_5", "13-15"},
                                 {"popbutton_6", "16-18"},
                                 {"popbutton_7", "19-21"},
                                 {"popbutton_8", "22-24"},
                                 {"popbutton_9", "25-27"},
                             }};

// clang-format off
constexpr std::array<std::string_view, 9> settingsGrid{
    "ranking", "",     "friends",
    "music",   "rate", "watchad",
    "twitter", "more", "support",
};
// clang-format on

} // namespace

const SpriteKind kinds::poop{{"images/poop.png", {32, 32}, 16, {128, 128}},
                             {
                                 {"invisible", "4", 500ms},
                                 {"splash1", "1-3", 300ms},
                                 {"splash2", "5-7", 300ms},
                                 {"splash3", "9-11", 300ms},
                                 {"splash4", "13-15", 300ms},
                             }};

void MenuData::loadstuff(Group& view) {
    setChannelVolumes();
    buildWorld(view, "grandpalevel_");
    sky.addSkyStars(layer("stars"), Sky::StarSet::first, 1);
    addFliers();
    buildPark();
    stage.resources.texture(kinds::poop.cut.file);

    makePopupBackdrop(view, gfx);
    gfx.guipenny = newCounterIcon(view, "images/penny.png", {W - 1, 1});
    gfx.guinugget = newCounterIcon(view, "images/guinugget.png", {W - 1, 13});
    // Transparent until `MenuIntro` fades them in beside the counters.
    gfx.guipenny->alpha = gfx.guinugget->alpha = 0;
    buildTitle(view);
    // Above the title, which would hide its first line on a short screen; the scene keeps it beside the hero.
    makeHeroBalloon(view, gfx, groups);
    buildButtons(view);

    makePopupGroup(view, gfx, groups);
    buildInfoWindow();
    buildSettingsWindow();
    // Raised last, since the windows built just before would otherwise lie over it.
    gfx.btn_cancel->toFront();
}

void MenuData::buildPark() {
    Group& ground = layer("Ground");
    makeHero(ground, gfx, groups);
    Group& player = *groups.player;
    player.moveTo(floor(Point{startpos.x, startpos.y + 21}));
    // The camera's focus starts three quarters of the screen height above the hero, 240 for an H
    // of 320. The intro brings its y down to the hero's, which gives the first visit its pan from
    // sky to ground.
    makeCameraFocus(layer("objects"), {player.x + player.width() + 140, player.y - 0.75 * H}, gfx);

    gfx.dog = newSprite(ground, dog);
    gfx.dog->name = "dog";
    gfx.dog->moveTo({360, 265});

    groups.birds = ground.add<Group>();
    for (int i = 0; i < globals.birdcount; ++i) {
        const auto bird = birds.emplace_back(groups.birds->add<Bird>(Bird::flying));
        // The birds wait beyond the right of the opening screen, at an x between W + 24 and 2W -
        // 24, and above its top edge. With W at 480, a draw of 100 gives 604. They stay invisible
        // until `Feeding::begin`.
        bird->x = random(W - 48) + 24 + W;
        bird->y = globals._soY - random(64);
        bird->isVisible = false;
        after(randomTime(1, 3), [bird] { bird->play(); });
    }
}

void MenuData::buildTitle(Group& view) {
    groups.title = view.add<Group>();
    Group& title = *groups.title;
    title.name = "title";
    for (int i = 0; i < titleStarCount; ++i) {
        // The callback puts a star within 100 to either side of the title's middle and 32 above or
        // below it, and raises it over the title's images, which join the group after the stars.
        titlestars.push_back(sky.newStar(title, Sky::StarSet::second, [this](Sprite& star) {
            star.x = random(200) - 100;
            star.y = random(64) - 32;
            star.toFront();
        }));
        titlestars.back()->alpha = 0;
    }
    gfx.title_2 = newImage(title, "images/title_bottom.png", 228, 96);
    gfx.title_2->alpha = 0;
    gfx.title_1 = newSprite(title, titleTop);
    // Shrunk where the screen is too narrow for its wings.
    title.xScale = title.yScale = fittingScale(stage, {title.width(), title.height()}, 2);
    // Parks the title wholly above the screen. Its middle goes up by half the width and 1 more,
    // 115 for an unscaled width of 228, while half the height is just 48.
    title.moveTo({W / 2, globals._soY - title.width() / 2 - 1});

    gfx.titlebird = view.add<Bird>(Bird::flying, 3);
    gfx.titlebird->name = "titlebird";
    gfx.titlebird->anchorY = 1;
    gfx.titlebird->moveTo({title.x + title.width(), title.y + 3 * title.height()});
    gfx.titlebird->play();
    gfx.pooppixel = newImage(view, "images/pooppixel.png", 6, 6);
    gfx.pooppixel->isVisible = false;

    gfx.logotext = newImage(view, "images/companylogotext.png", 128, 128);
    gfx.logotext->name = "logotext";
    gfx.logotext->moveTo({floor(W / 2), floor(0.3 * H) + 46});
    gfx.logotext->alpha = 0;
}

void MenuData::buildButtons(Group& view) {
    groups.gui = view.add<Group>();
    Group& gui = *groups.gui;
    gui.alpha = 0;
    gui.moveTo(floor(Point{W / 2, 0.75 * H}));
    // The second string becomes the button's name, by which `MenuButtons::act` chooses what to do.
    gfx.btn_play = newButton(gui, kinds::largeButtons, "play", "play", {0, 0});
    gfx.btn_tap = newSprite(gui, kinds::tapHint);
    gfx.btn_tap->y = 56;
    gfx.btn_info = newButton(gui, kinds::largeButtons, "info", "info", {-64, 0});
    gfx.btn_settings = newButton(gui, kinds::largeButtons, "settings", "settings", {64, 0});
}

void MenuData::buildInfoWindow() {
    Group& popup = *groups.popup;
    const auto TVcontainer = popup.add<stage::Container>(Size{106, 96});
    TVcontainer->moveTo({32, -82});
    gfx.popupTVimage = newImage(*TVcontainer, "images/creditsscroll.png", 106, 390);
    gfx.popupTVimage->name = "credits";
    gfx.popupTVimage->anchorY = 0;
    gfx.popupTVimage->y = creditsStart;
    gfx.popupTVflimmer = newSprite(*TVcontainer, tvFlicker);
    // Added after the container, so that the window is drawn over the credits and the flicker.
    gfx.popupmainwindow = newImage(popup, "images/infopopup.png", popupWindow.width, popupWindow.height);

    const Balloon balloon = newBalloon(popup, "images/speechbubble2.png", "images/bubbletext2_");
    balloon.group->moveTo({-32, -80});
    gfx.comicballoon2 = balloon.sprite;
    gfx.bubbletext2 = balloon.text;
}

void MenuData::buildSettingsWindow() {
    gfx.popupmainwindow2 = newImage(*groups.popup, "images/infopopup2.png", popupWindow.width, popupWindow.height);
    groups.settingButtons = groups.popup->add<Group>();
    Group& grid = *groups.settingButtons;
    gfx.deactive2 = newImage(grid, "images/deactive.png", gridCell.width, gridCell.height);
    gfx.deactive2->name = "deactive2";
    gfx.deactive2->anchorY = 0;

    for (int cell = 0; cell < std::ssize(settingsGrid); ++cell) {
        const std::string name(settingsGrid[cell]);
        if (name.empty())
            continue;
        // Turns the running cell into a column and a row from -1 to 1 around the middle. Cell 3,
        // the music button, gets column -1 and row 0, so its top is at {-56, -18} and its sequence
        // is `popbutton_4`. Skipped cells still count, which keeps names and places in step.
        const int column = cell % 3 - 1, row = cell / 3 - 1;
        const Point top{column * gridCell.width, row * gridCell.height - 18};
        gfx.settingsButtons.push_back(newButton(grid, gridButtons, "popbutton_" + std::to_string(cell + 1), name, top));
        gfx.settingsButtons.back()->anchorY = 0;
        if (name == "music")
            gfx.deactive2->moveTo(top);
    }
    gfx.deactive2->toFront();
    // Both windows share one popup group, so these stay hidden until `MenuButtons::toggle` shows
    // the window that was asked for.
    gfx.popupmainwindow2->isVisible = grid.isVisible = gfx.deactive2->isVisible = false;
}

} // namespace game
