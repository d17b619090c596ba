#pragma once

#include "game/common/talker.hpp"

namespace game {

/// The hero's talk in the menu, where he takes his time before each line.
class MenuSpeech : public Talker {
public:
    using Talker::Talker;

    void showText(int line) override {
        if (!globals.gameRunning)
            gfx.bubbletext->isVisible = false;
        Talker::showText(line);
    }

private:
    void openBalloonSoon() override {
        after(randomTime(1000, 3000), [this] { showBalloon(); });
    }
    void showBalloon() {
        if (growBalloon())
            after(randomTime(2600, 3300), [this] { hideBalloon(); });
    }
};

} // namespace game
