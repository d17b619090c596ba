#pragma once

#include "game/buttons.hpp"
#include "game/levels/level_piece.hpp"

namespace game {

/// The game-over panel: menu, second life, retry, rewarded video and share.
class Panel : public LevelPiece {
public:
    static constexpr Count heartPrice = 200;

    using LevelPiece::LevelPiece;

    void listen();
    virtual void showButtons();
    void fadeOut(std::function<void()> then) const;

    /// Moves the heart's neighbours towards its place, which the next game over leaves empty.
    void closeUpOnHeart() const;

    /// The heart can be pressed exactly while the player can pay for it.
    virtual void updateHeart();
    void setVideoAvailable(bool isAvailable);

protected:
    virtual std::vector<Handle<Sprite>> buttons() const;
    virtual bool isUsable(const Sprite& button) const;

    /// What a press does besides changing the button's frame, and its undoing.
    virtual void giveFeedback(Sprite& button, Press press);
    virtual void buySecondLife();

private:
    void keepRowBelowHero() const;
    bool buttonListener(const TouchEvent& event, Sprite& button);
    void act(Sprite& button);
    void leaveFor(const char* sceneName);

    bool videoIsAvailable = false;
};

} // namespace game
