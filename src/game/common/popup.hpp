#pragma once

#include "game/common/scene_data.hpp"

namespace game {

/// A window that slides up from below the screen, once the backdrop has darkened the scene.
class Popup : Piece {
public:
    using Step = std::function<void()>;

    Popup(App& app, const SceneGfx& gfx, const SceneGroups& groups, std::string tag)
        : Piece(app), gfx(gfx), groups(groups), tag(std::move(tag)) {}

    bool isOpen() const { return opened; }

    /// `onShown` runs as the slide begins.
    void open(Step onShown, Step onArrived);

    /// `onHidden` runs when the slide has ended, `onClear` when the backdrop has faded too.
    void close(Step onHidden, Step onClear);

private:
    void begin(bool opening);

    const SceneGfx& gfx;
    const SceneGroups& groups;
    const std::string tag;
    const PopupTravel travel{H};
    bool opened = false;
};

} // namespace game
