/*
 * Builds the level's display objects and physics bodies and keeps the handles through which the
 * other pieces reach them. loadstuff runs the builders in a fixed order: the map comes first
 * because its layers are the parents of most objects, and the hero comes before the ground
 * effects, which are placed at his feet. Much is created hidden, transparent or out of view and
 * shown later, so that little has to be made during a run. explodeObject and createSecondObjects
 * work on demand: the first replays objects built here, the second fills the obstacle pools.
 */
#include "game/levels/level_1_load_data.hpp"

namespace game {
namespace {

using stage::BodyType;

constexpr int flockSize = 42, chaserCount = 8, fightCloudCount = 10, coinCount = 40, fragmentCount = 20;
constexpr Point gravity{0, 20};
/// How far the game-over buttons' pictures reach to either side of the screen's centre, and above and below it.
constexpr double panelReach = 88, panelAbove = 62, panelBelow = 154;
// The corners are relative to the body's origin and make a box 20 wide and 32 high. It is off
// centre, reaching 16 to the right but only 4 to the left.
const stage::BodyElement normalBody{
    .shape = {{-4, -16}, {16, -16}, {16, 16}, {-4, 16}}, .density = 10, .friction = 0.1, .bounce = 0};

// The sequence runs through the ten frames backwards, so playing it forwards counts down.
const SpriteKind countdownDigits{{"images/countdownsprite.png", {16, 16}, 10, {160, 16}},
                                 {{"countdown", "10, 9, 8, 7, 6, 5, 4, 3, 2, 1"}}};
// The sheet holds three columns of four frames, 294 / 98 by 256 / 64, numbered along the rows.
// Each button therefore takes every third frame: the video button has the first column, the share
// button comes from the second.
const SpriteKind wideButtons{{"images/watchvideo.png", {98, 64}, 12, {294, 256}},
                             {{"video", "1, 4, 7, 10"}, {"email", "2, 5, 8"}}};
const SpriteKind shareBackgrounds{{"images/emailbgimages.png", {98, 64}, 12, {294, 256}}, {{"images", "1, 2"}}};
const SpriteKind smoke{{"images/smokeeffects.png", {64, 64}, 100, {640, 640}},
                       {{"first", "1-6", 600ms}, {"second", "7-10, 6", 500ms}, {"third", "7-10, 6", 500ms}}};
const SpriteKind landingCloud{{"images/landingcloud.png", {64, 32}, 5, {320, 32}}, {{"landing", "1-5", 500ms}}};
const SpriteKind bigExplosion{{"images/bigExplosion.png", {128, 128}, 16, {512, 512}}, {{"explosion", "1-14"}}};
const SpriteKind gunFlash{
    {"images/gunshot.png", {52, 42}, 10, {260, 84}},
    {
        {"off", "5", 600ms},
        {"shooting", "1-4, 4, 3, 2, 1, 5, 2-4, 2, 1, 5, 5, 1-4, 2-4, 1, 5, 3, 4, 1, 5, 3, 4, 3, 2, 1, 5, 5", 700ms,
         forever},
    }};

// These rectangles get no physics body; they only mark out an area that code can measure against.
Handle<Rect> newHiddenRect(Group& parent, double width, double height) {
    auto rect = newRect(parent, 0, 0, width, height);
    rect->isVisible = false;
    return rect;
}

} // namespace

// One sheet serves two uses. buildGroundEffects forms the names cloud1 to cloud10 from its loop
// counter, so they must match fightCloudCount; their differing times keep the puffs out of step.
// The explosion sequence has no forever, so each fragment plays it once and stops.
const SpriteKind kinds::fightClouds{{"images/fightclouds.png", {64, 64}, 100, {640, 640}},
                                    {
                                        {"cloud1", "1-10", 680ms, forever},
                                        {"cloud2", "1-10", 450ms, forever},
                                        {"cloud3", "1-10", 760ms, forever},
                                        {"cloud4", "1-10", 890ms, forever},
                                        {"cloud5", "1-10", 960ms, forever},
                                        {"cloud6", "11-20", 1000ms, forever},
                                        {"cloud7", "1-10", 400ms, forever},
                                        {"cloud8", "11-17, 13-20", 1300ms, forever},
                                        {"cloud9", "1-10", 520ms, forever},
                                        {"cloud10", "1-10", 580ms, forever},
                                        {"explosion", "28, 21-28", 580ms},
                                    }};

void LevelData::loadstuff(Group& view) {
    stage.physics.start();
    stage.physics.setScale(unitsPerMetre);
    stage.physics.setGravity(gravity);
    globals.birdcount = flockSize;
    // The order of the test matters: with adverts off the exchange is not reached, and
    // theveryfirststart stays set for a later load with adverts on.
    if (globals.adson && std::exchange(globals.theveryfirststart, false))
        globals.theveryfirststart2 = true;

    // Half of what the screen has beyond 320 by 240 units, in whole numbers and never negative.
    // With H at 480 marginY is 80; with H at 300 it is 0.
    const int marginY = std::max(0, static_cast<int>(H - 320) / 2),
              marginX = std::max(0, static_cast<int>(W - 240) / 2);
    stage.print("screenY= " + std::to_string(marginY));
    stage.print("screenX= " + std::to_string(marginX));
    setChannelVolumes();

    // Must come before the calls to layer and readPlaces below, which look into the map.
    buildWorld(view, "map_level_");
    obstaclePlaces = readPlaces(layer("ObstaclePositions"));
    coinPlaces = readPlaces(layer("Collectables"));
    specialPlaces = readPlaces(layer("SpecialCollectables"));

    buildHero();
    makeHeroBalloon(layer("HitableObjects"), gfx, groups);
    buildGroundEffects(marginY);
    buildBirds(view);
    addFliers();
    sky.addSkyStars(layer("stars"), Sky::StarSet::second, 0.2);
    buildExplosions();
    for (int i = 0; i < coinCount; ++i)
        coins.emplace_back(layer("Collectables"));
    buildTapHand(view);
    buildHeadUpDisplay(view);

    gfx.readytext = newImage(stage.root(), "images/ready.png", 228, 96);
    gfx.readytext->name = "ready";
    gfx.readytext->anchorY = 1;
    // The anchor is the lower edge, so the whole picture waits above the top of the screen: with a
    // margin of 80 it ends at y = -80.
    gfx.readytext->moveTo({floor(W / 2), -1.0 * marginY});
    gfx.readytext->isVisible = false;

    // Decoded now, so that the first one of each to be spawned does not stall the run.
    for (const SpriteKind* kind : {&kinds::smallObstacles, &kinds::bigObstacles, &kinds::pickUps})
        stage.resources.texture(kind->cut.file);
}

void LevelData::buildHero() {
    Group& objects = layer("GameObjects");
    // The line on which the hero's feet and the ground's upper edge meet. With startpos.y at 200
    // it is 264; the ground rectangle, 64 high and centred at 296, then spans 264 to 328. Change
    // the rectangle's height and its offset of 32 together.
    const double groundLine = floor(startpos.y + 64);

    gfx.playerGroundObj = newRect(objects, 0, groundLine + 32, groundWidth * W, 64);
    gfx.playerGroundObj->name = "ground";
    gfx.playerGroundObj->alpha = 0;
    stage.physics.addBody(*gfx.playerGroundObj, BodyType::staticBody, {{.friction = 0.8, .bounce = 0}});
    gfx.playerObjColRect = newHiddenRect(objects, 32, 40);

    gfx.guncolrect = newRect(objects, 0, 0, 112, 32);
    gfx.guncolrect->name = "gunrange";
    // Anchored at its left edge, the range extends 112 units to the right of wherever it is
    // placed. As a sensor it reports contacts without blocking anything.
    gfx.guncolrect->anchorX = 0;
    gfx.guncolrect->alpha = 0;
    stage.physics.addBody(*gfx.guncolrect, BodyType::staticBody, {{.isSensor = true}});

    makeHero(objects, gfx, groups);
    Group& player = *groups.player;
    // Both rectangles are children of the hero's group and travel with him, unlike
    // playerObjColRect, which lies in the object layer and has to be moved separately. The one for
    // picking things up is larger, so he collects a little beyond his own outline.
    gfx.playerColRect = newHiddenRect(player, 18, 38);
    gfx.playerColRectCollect = newHiddenRect(player, 32, 48);
    gfx.headtext = newSprite(player, countdownDigits);
    gfx.headtext->name = "countdown";
    gfx.headtext->y = -24;
    gfx.headtext->isVisible = false;
    // Makes the group's anchor count for its children, so that anchorY = 1 sets his feet, not his
    // middle, on the ground line.
    player.anchorChildren = true;
    player.anchorY = 1;
    player.y = groundLine;
    setHeroBody();

    gfx.gunshot = newSprite(objects, gunFlash, "shooting");
    gfx.gunshot->name = "gunshot";
    gfx.gunshot->setFrame(4);
    gfx.gunshot->isVisible = false;
}

void LevelData::setHeroBody(const std::optional<stage::BodyElement>& element) const {
    stage.physics.addBody(*groups.player, BodyType::staticBody, {element.value_or(normalBody)});
    // These settings belong to the body and not to the group, so they are applied on each call,
    // whichever shape was given. Without the fixed rotation he could tip over if he were ever made
    // dynamic.
    stage::Body& body = groups.player->body;
    body.setFixedRotation(true);
    body.setSleepingAllowed(false);
    body.setBullet(true);
    body.setFilter({.categoryBits = heroCategory});
}

void LevelData::buildGroundEffects(double cameraMargin) {
    Group& ground = layer("Ground");
    // The group is anchored at its lower edge, so its position is where he touches the ground. The
    // camera's focus, the shadow and the wagen all start from this one point.
    const Point feet = groups.player->position();
    makeCameraFocus(ground, {floor(feet.x), 0.8 * H - 2 * cameraMargin}, gfx);

    gfx.playershadow = newImage(ground, "images/playershadow.png", 56, 16);
    gfx.playershadow->alpha = 0.3;
    gfx.playershadow->blendMode = stage::BlendMode::multiply;
    gfx.playershadow->moveTo(feet);

    gfx.feedparticle = ground.add<Emitter>("feedparticle.json");
    gfx.feedparticle->pause();
    gfx.feedparticle->isVisible = false;

    gfx.wagen = newImage(ground, "images/wagen.png", 64, 64);
    gfx.wagen->name = "wagen";
    gfx.wagen->anchorY = 1;
    gfx.wagen->moveTo(feet);
    gfx.wagen->isVisible = false;

    groups.fightCloudGr = ground.add<Group>();
    groups.fightCloudGr->isVisible = false;
    // Counts from 1 to match the sequence names. The spread shrinks with each puff, from 64 - 3 =
    // 61 units for the first to 34 for the tenth; less 32, the furthest reach to the right and
    // down falls from 29 to 2.
    for (int i = 1; i <= fightCloudCount; ++i) {
        const auto puff = newSprite(*groups.fightCloudGr, kinds::fightClouds, "cloud" + std::to_string(i));
        puff->x = random(64 - 3 * i) - 32;
        puff->y = random(64 - 3 * i) - 32;
        fightcloud.push_back(puff);
    }

    gfx.landingeffect = newSprite(ground, landingCloud);
    gfx.jumpeffect1 = newSprite(ground, smoke, "first");
    gfx.jumpeffect2 = newSprite(ground, smoke, "second");
    gfx.jumpeffect3 = newSprite(ground, smoke, "third");
    // The effects are not hidden but parked a full content height above the layer's origin until
    // they are needed.
    for (const auto& effect : {gfx.landingeffect, gfx.jumpeffect1, gfx.jumpeffect2, gfx.jumpeffect3})
        effect->y = -H;
}

void LevelData::buildBirds(Group& view) {
    for (int i = 0; i < chaserCount; ++i) {
        const auto chaser = birdchasers.emplace_back(view.add<Bird>(Bird::followplayer));
        chaser->isVisible = false;
        // A random delay for each chaser keeps their animations from running in step.
        after(randomTime(1, 500), [chaser] { chaser->play(); });
    }
    groups.birds = view.add<Group>();
    for (int i = 0; i < globals.birdcount; ++i)
        birds.push_back(groups.birds->add<Bird>(Bird::hopping));
}

void LevelData::buildExplosions() {
    Group& foreground = layer("Foreground");
    gfx.bomb = foreground.add<stage::Circle>(128);
    gfx.bomb->name = "bomb";
    gfx.bomb->fillColor.a = 0;
    // The body takes its radius from the drawn circle, so the two agree if the size is changed.
    stage.physics.addBody(*gfx.bomb, BodyType::staticBody, {{.radius = gfx.bomb->radius, .isSensor = true}});

    groups.bigExplosion = foreground.add<Group>();
    groups.bigExplosion->name = "bigExplosion";
    groups.bigExplosion->isVisible = false;
    // The fragments go in before the main explosion, which is therefore drawn over them.
    for (int i = 0; i < fragmentCount; ++i)
        bigEx.push_back(newSprite(*groups.bigExplosion, kinds::fightClouds, "explosion"));
    gfx.bigExplosionMain = newSprite(*groups.bigExplosion, bigExplosion);
    gfx.bigExplosionMain->anchorY = 0.9;
}

void LevelData::buildTapHand(Group& view) {
    groups.tap = view.add<Group>();
    groups.tap->moveTo(floor(Point{W / 2, 0.3 * H}));
    groups.tap->alpha = 0;
    gfx.tapstar = newImage(*groups.tap, "images/tapstar.png", 64, 64);
    gfx.taptext1 = newImage(*groups.tap, "images/taptext1.png", 64, 64);
    gfx.taptext2 = newImage(*groups.tap, "images/taptext2.png", 64, 64);
    gfx.taphand = newImage(*groups.tap, "images/taphand.png", 64, 64);
    gfx.taphand->y = -16;
    // Besides the group, the star and the second text are hidden one by one. When the group is
    // shown, only the hand and the first text come with it until the others are switched on.
    groups.tap->isVisible = gfx.tapstar->isVisible = gfx.taptext2->isVisible = false;
}

void LevelData::buildPanel() {
    groups.buttons = groups.gui->add<Group>();
    Group& panel = *groups.buttons;
    // Both rows are measured from the middle of the screen: with H at 320 they lie at 128 and 288.
    // panelAbove and panelBelow describe the same layout, so they must be adjusted if a row moves.
    const double centre = floor(W / 2), upperRow = floor(H / 2) - 32, lowerRow = upperRow + 160;

    gfx.btn_gomain = newButton(panel, kinds::largeButtons, "gomain", "mainmenu", {centre - 64, lowerRow});
    gfx.btn_heartcon = newButton(panel, kinds::largeButtons, "heartcon", "heartlife", {centre, lowerRow});
    gfx.btn_tryagain = newButton(panel, kinds::largeButtons, "tryagain", "retry", {centre + 64, lowerRow});
    // The two wide pictures are 98 units across, so offsets of 49 to the left and right make them
    // meet exactly at the centre.
    gfx.btn_vidcon = newButton(panel, wideButtons, "video", "videolife", {centre - 49, upperRow});
    gfx.btn_vidcon->setFrame(videoUnavailableFrame);
    gfx.btn_vidcon->alpha = gfx.btn_heartcon->alpha = dimmed;

    groups.sendfriend = panel.add<Group>();
    groups.sendfriend->moveTo({centre + 49, upperRow});
    const auto emailbgimage = newSprite(*groups.sendfriend, shareBackgrounds);
    emailbgimage->setFrame(random(2));
    gfx.btn_tellfriend = newButton(*groups.sendfriend, wideButtons, "email", "share", {});
    // The panel has its own opacity because it sits inside the head-up display: when that fades in
    // for the run, the buttons must stay unseen.
    panel.alpha = 0;

    // Shrunk about the centre where the screen is too small for the pictures.
    const double scale = fittingScale(stage, {2 * panelReach, 2 * std::max(panelAbove, panelBelow)}, 1);
    panel.xScale = panel.yScale = scale;
    // Scaling works from the panel's origin and would pull the buttons towards the upper left;
    // this offset holds the centre still. With centre at 120 and a scale of 0.5 the panel moves to
    // 60, and a button at 120 still appears at 60 + 0.5 * 120 = 120.
    panel.moveTo({centre * (1 - scale), floor(H / 2) * (1 - scale)});
}

void LevelData::buildHeadUpDisplay(Group& view) {
    groups.gui = view.add<Group>();
    Group& gui = *groups.gui;
    gui.alpha = 0;
    // Needs groups.gui, to which it adds the panel.
    buildPanel();

    gfx.guipenny = newCounterIcon(gui, "images/penny.png", {W - 2, 1});
    gfx.guinugget = newCounterIcon(gui, "images/guinugget.png", {W - 2, 13});
    // The overlays copy the positions of their icons, so the icons must exist first. Added later,
    // they lie on top, transparent until something raises their opacity.
    gfx.guipennyoverlay = newCounterIcon(gui, "images/penny_overlay.png", gfx.guipenny->position());
    gfx.guinuggetoverlay = newCounterIcon(gui, "images/guinugget_overlay.png", gfx.guinugget->position());
    gfx.guipennyoverlay->alpha = gfx.guinuggetoverlay->alpha = 0;

    gfx.tap = newSprite(gui, kinds::tapHint);
    gfx.tap->moveTo(floor(Point{W / 2, H - 24}));

    gfx.hitwindow = newRect(view, W / 2, H / 2, 0.94 * W, 0.96 * H);
    gfx.hitwindow->alpha = 0;
    // An object with no opacity would otherwise be passed over by touches.
    gfx.hitwindow->isHitTestable = true;
}

void LevelData::explodeObject(const DisplayObject& obj) {
    // The group's visibility doubles as the busy flag. The exchange tests and sets it at once, so
    // a second call within the next three seconds changes nothing, not even the position.
    if (std::exchange(groups.bigExplosion->isVisible, true))
        return;
    groups.bigExplosion->moveTo({obj.x + 16, obj.y});
    gfx.bigExplosionMain->play();
    for (const auto& fragment : bigEx) {
        fragment->x = random(78);
        // Negative y is upwards: the fragments start more than 32 and at most 110 units above the
        // group's origin.
        fragment->y = -random(78) - 32;
        after(randomTime(1, 1000), [fragment] { fragment->play(); });
    }
    // Long enough for the slowest fragment, which starts after at most 1000 ms and plays for 580
    // ms. Hiding the group also allows the next explosion.
    after(3000ms, [this] { groups.bigExplosion->isVisible = false; });
}

void LevelData::createSecondObjects() {
    const auto make = [this](const SpriteKind& kind, int frame, Obstacle::Shape shape) {
        return layer("GameObjects").add<Obstacle>(kind, "obstacles1", frame, shape);
    };
    obst_s_chests.resize(20);
    obst_s_cones.resize(10);
    obst_b.resize(6);
    for (auto& chest : obst_s_chests)
        chest = make(kinds::pooledSmallObstacles, 3, Obstacle::Shape::chest);
    for (auto& cone : obst_s_cones)
        cone = make(kinds::pooledSmallObstacles, 2, Obstacle::Shape::cone);
    int frame = 1;
    for (auto& big : obst_b) {
        // Raised before use, so the first obstacle gets frame 2. Past the last frame a random one
        // is drawn, and counting goes on from there: if bigFrames were 4, the frames would be 2,
        // 3, 4, then a random one, say 1, then 2 and 3.
        if (++frame > Obstacle::bigFrames)
            frame = random(Obstacle::bigFrames);
        big = make(kinds::bigObstacles, frame, Obstacle::Shape::big);
        stage.print("obst_b[x].moveBackPosX= 0");
    }
}

} // namespace game
