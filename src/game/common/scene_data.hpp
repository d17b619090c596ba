#pragma once

#include "game/common/bird.hpp"
#include "game/common/sky.hpp"
#include "game/common/sprite_kind.hpp"
#include "game/maps.hpp"

namespace game {

/// The objects that the menu and the level both have.
struct SceneGfx {
    Handle<Sprite> playerbody, playerhead;
    Handle<Sprite> comicballoon, bubbletext;
    Handle<Rect> camfocusobj;
    Handle<Image> guipenny, guinugget;
    Handle<Image> popupBG, popupmainwindow2;
    Handle<Sprite> btn_cancel;
};

/// The heights between which a popup slides: below the screen, and in its middle.
struct PopupTravel {
    explicit PopupTravel(double contentHeight) : start(floor(1.5 * contentHeight)), goal(floor(contentHeight / 2)) {}
    double start, goal;
};

struct SceneGroups {
    Handle<Group> player, head, comicballoon, birds, gui, popup;
};

/// What the two scene builders do alike.
class SceneData : protected Piece {
public:
    /// The size of a popup's window.
    static constexpr Size popupWindow{196, 280};

    /// Throws an error that names a layer which the map lacks.
    Group& layer(std::string_view name) const;
    void updateView() const;
    void destroyMap() const;

    /// Both are put on top of `view`: the backdrop clear, the group hidden below the screen, and shrunk to fit a
    /// screen too small for its window.
    void makePopupBackdrop(Group& view, SceneGfx& gfx) const;
    void makePopupGroup(Group& view, SceneGfx& gfx, SceneGroups& groups) const;

    Point startpos;
    std::vector<Handle<Bird>> birds;

protected:
    struct Balloon {
        Handle<Group> group;
        Handle<Sprite> sprite, text;
    };

    using Piece::Piece;

    void setChannelVolumes() const;

    /// The sky, and the map whose file name starts with `stem`.
    void buildWorld(Group& view, const std::string& stem);
    void makeCameraFocus(Group& parent, Point place, SceneGfx& gfx) const;
    void addFliers();

    static void makeHero(Group& parent, SceneGfx& gfx, SceneGroups& groups);
    void makeHeroBalloon(Group& parent, SceneGfx& gfx, SceneGroups& groups) const;

    /// `textStem` is the text picture's name up to its language.
    Balloon newBalloon(Group& parent, std::string_view file, const std::string& textStem) const;
    static Handle<Image> newCounterIcon(Group& parent, std::string_view file, Point topRight);

    Sky sky{app};

private:
    Handle<quorl::Map> map;
};

} // namespace game
