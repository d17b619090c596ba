#pragma once

#include "game/common/scene_data.hpp"
#include "game/levels/places.hpp"
#include "game/levels/track_objects.hpp"

namespace game {

struct LevelGfx : SceneGfx {
    Handle<Rect> playerColRect;        ///< Finds the ground when he lands.
    Handle<Rect> playerColRectCollect; ///< Picks things up.
    Handle<Rect> playerObjColRect, playerGroundObj;
    Handle<Sprite> headtext; ///< The countdown over his head.
    Handle<Image> playershadow, wagen;
    Handle<Emitter> feedparticle;
    Handle<Sprite> landingeffect, jumpeffect1, jumpeffect2, jumpeffect3;
    Handle<Sprite> gunshot, bigExplosionMain;
    Handle<Rect> guncolrect;
    Handle<stage::Circle> bomb;
    Handle<Sprite> btn_gomain, btn_heartcon, btn_tryagain, btn_vidcon, btn_tellfriend;
    Handle<Sprite> tap;
    Handle<Image> tapstar, taptext1, taptext2, taphand, readytext;
    Handle<Image> guipennyoverlay, guinuggetoverlay;
    Handle<Rect> hitwindow;
};

struct LevelGroups : SceneGroups {
    Handle<Group> fightCloudGr, tap, buttons, sendfriend, bigExplosion;
};

namespace kinds {
extern const SpriteKind fightClouds;
}

/// The level's builder, and everything that it builds.
class LevelData : public SceneData {
public:
    static constexpr double unitsPerMetre = 60;
    static constexpr std::uint16_t heroCategory = 2; ///< His bit in collision filters.
    static constexpr int videoUnavailableFrame = 4;
    static constexpr double dimmed = 0.3; ///< The opacity of a button that cannot be used.
    /// The ground that travels with the hero, in content widths, and how far he may lead it before it follows. It
    /// reaches well beyond the obstacles ahead, which stand at most one and a half content widths away.
    static constexpr double groundWidth = 10, groundStride = 3;

    explicit LevelData(App& app) : SceneData(app) {}

    void loadstuff(Group& view);

    /// Gives the hero a static body that does not turn: his normal one, or this one.
    void setHeroBody(const std::optional<stage::BodyElement>& element = {}) const;

    /// The big explosion, unless it is showing already.
    void explodeObject(const DisplayObject& obj);

    /// Fills the fixed obstacle pools anew. What they held stays where it is.
    void createSecondObjects();
    std::array<std::vector<Handle<Obstacle>>*, 3> obstaclePools() { return {&obst_s_chests, &obst_s_cones, &obst_b}; }

    void pausePhysics() const { stage.physics.pause(); }

    /// Meant to do nothing: the spawner's timers end with the scene.
    void removeObjectCreator() const {}

    LevelGfx gfx;
    LevelGroups groups;
    std::vector<Handle<Bird>> birdchasers;
    std::vector<Handle<Sprite>> fightcloud, bigEx;
    std::vector<Coin> coins;
    std::vector<Place> obstaclePlaces, coinPlaces, specialPlaces;

    // The fixed pools, which `loadstuff` leaves empty.
    std::vector<Handle<Obstacle>> obst_s_chests, obst_s_cones, obst_b;
    std::vector<Handle<PickUp>> specials;

private:
    void buildHero();
    void buildGroundEffects(double cameraMargin);
    void buildBirds(Group& view);
    void buildExplosions();
    void buildTapHand(Group& view);
    void buildPanel();
    void buildHeadUpDisplay(Group& view);
};

} // namespace game
