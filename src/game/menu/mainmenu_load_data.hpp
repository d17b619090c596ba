#pragma once

#include "game/common/scene_data.hpp"

namespace game {

struct MenuGfx : SceneGfx {
    Handle<Sprite> dog;
    Handle<Image> logotext, title_2, pooppixel;
    Handle<Sprite> title_1;
    Handle<Bird> titlebird;
    Handle<Sprite> btn_play, btn_tap, btn_info, btn_settings;
    Handle<Image> popupmainwindow, popupTVimage;
    Handle<Sprite> popupTVflimmer, comicballoon2, bubbletext2;
    std::vector<Handle<Sprite>> settingsButtons;
    Handle<Image> deactive2; ///< Marks the music button while the music is off.
};

struct MenuGroups : SceneGroups {
    Handle<Group> title, settingButtons;
};

namespace kinds {
extern const SpriteKind poop;
}

/// The menu's builder, and everything that it builds.
class MenuData : public SceneData {
public:
    /// The y of the credits' top edge before they scroll.
    static constexpr double creditsStart = -40;

    explicit MenuData(App& app) : SceneData(app) {}

    void loadstuff(Group& view);

    /// The height to which the title drops.
    double goalY() const { return 0.2 * H + globals._soY; }

    MenuGfx gfx;
    MenuGroups groups;
    std::vector<Handle<Sprite>> titlestars;

private:
    void buildPark();
    void buildTitle(Group& view);
    void buildButtons(Group& view);
    void buildInfoWindow();
    void buildSettingsWindow();
};

} // namespace game
