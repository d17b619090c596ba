#pragma once

#include "game/piece.hpp"
#include "game/stash.hpp"

namespace game {

struct StoryPage {
    enum class Side { left = 1, right = 2 };

    int portraitFrame; ///< 1 or 2.
    Side side;         ///< The portrait's.
    int textboxFrame;  ///< 1 or 2.
    std::string text;  ///< "#" starts a new line.
};

/// Where stories come from. The game has none yet.
struct StorySource {
    std::function<std::vector<StoryPage>(int storyId)> startStory;
};

/// A cut scene over the greyed screen: pages of typed text beside a portrait, with skip, next and back buttons.
class StoryBox : Piece {
public:
    using Piece::Piece;

    /// Does nothing while a story is open. `onEnd` runs once the box has gone.
    void showTalk(int storyId, std::function<void()> onEnd);

    StorySource ST;
    Millis userTextDelayValue = 40ms; ///< Between two typed characters.
    bool storyModeActive = false;

private:
    enum class Step { back = -1, next = 1 };

    void buildBackdrop();
    Handle<Image> newButton(const std::string& name, double x);
    void listenTo(const Handle<Image>& button);
    bool storyButtonListener(const TouchEvent& event);

    void showFirstPage();
    void stepStory(Step step);
    void rebuildPage(bool portraitChanges);
    void dressPage();
    void layOutPage();
    void slideIn(Millis delay, const char* tag);
    void showButtons(const char* tag);
    void typeStoryText();

    void closeStory();
    void finish();

    const StoryPage& page() const { return pages.at(textStep - 1); }
    bool isOnLeft() const { return page().side == StoryPage::Side::left; }

    std::vector<StoryPage> pages;
    int textStep = 1;
    std::function<void()> endPause;
    bool isOpen = false, buttonsAreLive = false;
    Stash typewriter;

    Handle<Group> story, storytextfield, textgroup4;
    Handle<Sprite> portraitsprite, textboxsprite;
    Handle<Image> skip, next, back;
};

} // namespace game
