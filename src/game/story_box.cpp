/*
 * Shows a story page by page: a portrait and a text box slide in over a grey capture of the
 * screen, and the text is typed letter by letter. `showTalk` builds the scene, `stepStory` turns
 * the pages through `rebuildPage`, and `closeStory` leads through two tweens to `finish`, which
 * reports the end to the caller. `isOpen` falls as soon as closing begins, while `storyModeActive`
 * holds until `finish`. Touches on the buttons count only while `buttonsAreLive` is set.
 */
#include "game/story_box.hpp"

#include "game/app.hpp"
#include "game/buttons.hpp"
#include "game/glyphs.hpp"

namespace game {
namespace {

constexpr stage::SheetCut textboxsheet{"images/textboxsheet.png", {256, 128}, 8, {256, 1024}};
constexpr stage::SheetCut portraitsheet{"images/portraits.png", {128, 128}, 16, {512, 512}};
constexpr stage::SheetCut storyfont{"BitmapFont/smallfont_1.png", {8, 12}, 400, {160, 240}};
constexpr Size box = textboxsheet.frame, glyph = storyfont.frame;
constexpr stage::Color ink{0.3f, 0.1f, 0};
constexpr Millis slideTime = 400ms;
constexpr double buttonAlpha = 0.5;

Handle<Sprite> newTwoFrameSprite(Group& parent, const stage::SheetCut& cut, const char* name) {
    auto sprite = parent.add<Sprite>(stage::ImageSheet(parent.stage, cut), stage::makeSequences({{name, {1, 2}}}));
    sprite->name = name;
    sprite->toBack();
    return sprite;
}

} // namespace

// `onEnd` must hold a function: `finish` calls it untested, and an empty `std::function` throws.
// While a story is open the call is ignored, and its `onEnd` is dropped.
void StoryBox::showTalk(int storyId, std::function<void()> onEnd) {
    if (isOpen)
        return;
    // Doing this before `endPause` is replaced lets the former story's callback still be called.
    if (story)
        finish(); // the last story is still fading out, and must not be in the new one's picture
    pages = ST.startStory(storyId);
    // Nothing is marked open yet, so an unknown story leaves the box closed.
    if (pages.empty())
        throw std::invalid_argument("story " + std::to_string(storyId) + " has no pages");
    isOpen = storyModeActive = true;
    textStep = 1;
    endPause = std::move(onEnd);

    buildBackdrop();
    skip = newButton("skip", globals._soX + 18);
    next = newButton("next", W - globals._soX - 18);
    back = newButton("back", next->x - 32);
    storytextfield = stage.root().add<Group>();
    textgroup4 = storytextfield->add<Group>();
    textgroup4->name = "storytext";
    // The bars are due at 1200 ms (600 of delay and 600 of motion), and the first page is built
    // then. Listening starts after that.
    after(1500ms, [this] {
        for (const auto& button : {skip, next, back})
            listenTo(button);
        buttonsAreLive = true;
    });
}

void StoryBox::buildBackdrop() {
    story = stage.root().add<Group>();
    const auto pauseScreenShot = stage.captureGreyScreen(*story);
    pauseScreenShot->alpha = 0;
    pauseScreenShot->isHitTestable = true;
    // The capture starts fully transparent, hence `isHitTestable`. It claims the touches that
    // reach it, so they do not go on to the screen below.
    pauseScreenShot->onTouch = [](const TouchEvent& event) { return holdUntilRelease(event), true; };
    tween(pauseScreenShot, {.alpha = 1, .time = 800ms, .easing = Easing::outQuad, .tag = "text"});

    const stage::Bounds screen = stage.screenBounds();
    newRect(*story, W / 2, H / 2, screen.width(), screen.height())->fillColor = {0.1f, 0.1f, 0.1f, 0.9f};

    const double barHeight = 0.22 * H;
    // The bar starts just outside `edge` and moves inward by its own height. With H and the bottom
    // edge at 320 it is 70.4 high and goes from y 355.2 to 284.8, where it covers 249.6 to 320.
    const auto slideBarIn = [&](double edge, double inward, std::function<void()> then) {
        const auto bar = newRect(*story, W / 2, edge - inward * barHeight / 2, screen.width(), barHeight);
        bar->fillColor = {0, 0, 0};
        tween(bar, {.y = bar->y + inward * barHeight,
                    .time = 600ms,
                    .delay = 600ms,
                    .easing = Easing::outQuad,
                    .tag = "text",
                    .onComplete = std::move(then)});
    };
    slideBarIn(screen.bottom, -1, {});
    slideBarIn(screen.top, 1, [this] { showFirstPage(); });
}

Handle<Image> StoryBox::newButton(const std::string& name, double x) {
    auto button = newImage(*story, "BitmapFont/" + name + ".png", 32, 32);
    button->name = name;
    button->moveTo({x, globals._soY + 17});
    button->alpha = 0;
    return button;
}

void StoryBox::listenTo(const Handle<Image>& button) {
    // A fade or timer may end after the story was closed; the button must not get its listener
    // back then.
    if (isOpen)
        button->onTouch = [this](const TouchEvent& event) { return storyButtonListener(event); };
}

bool StoryBox::storyButtonListener(const TouchEvent& event) {
    // The step runs 2 ms later, outside the touch event, so the button's name is taken along and
    // `isOpen` is tested again.
    if (holdUntilRelease(event) && buttonsAreLive)
        after(2ms, [this, name = event.target.name] {
            if (!isOpen)
                return;
            if (name == "skip")
                closeStory();
            else
                stepStory(name == "next" ? Step::next : Step::back);
        });
    return true;
}

void StoryBox::showFirstPage() {
    // Each sprite goes to the back as it is made, so the order from the back is text box,
    // portrait, text.
    portraitsprite = newTwoFrameSprite(*storytextfield, portraitsheet, "portrait");
    textboxsprite = newTwoFrameSprite(*storytextfield, textboxsheet, "textbox");
    textgroup4->alpha = 0;
    dressPage();
    layOutPage();
    storytextfield->x = W / 2 + (isOnLeft() ? -1 : 1) * storytextfield->width();
    after(2ms, [this] {
        slideIn(0ms, "text");
        showButtons("text");
    });
}

void StoryBox::dressPage() {
    portraitsprite->setFrame(page().portraitFrame);
    textboxsprite->setFrame(page().textboxFrame);
    storytextfield->y = H - globals._soY - box.height / 2;
}

void StoryBox::layOutPage() {
    // Positions are relative to the group, which rests at W / 2, and the right side mirrors the
    // left. With W at 480, a left page puts the portrait at -176, the box at -48 and the text at
    // -72; on the screen the portrait then covers 0 to 128.
    const double inward = isOnLeft() ? 1 : -1;
    portraitsprite->x = inward * (box.width / 4 - W / 2);
    textboxsprite->x = portraitsprite->x + inward * box.width / 2;
    textgroup4->x = textboxsprite->x - (isOnLeft() ? 24 : 0);
}

void StoryBox::slideIn(Millis delay, const char* tag) {
    buttonsAreLive = false;
    tween(storytextfield,
          {.x = W / 2, .time = slideTime, .delay = delay, .easing = Easing::outQuad, .tag = tag, .onComplete = [this] {
               typeStoryText();
               buttonsAreLive = true;
           }});
}

void StoryBox::showButtons(const char* tag) {
    // Alpha 0 means that these two were never shown, so they fade in with the first page only.
    if (next->alpha == 0)
        for (const auto& button : {next, skip})
            tween(button, {.alpha = buttonAlpha, .time = slideTime, .tag = tag});

    // The alpha of `back` tells its present state, and nothing happens if that already fits the
    // page. Otherwise it goes deaf at once, and listens again only when it has fully faded in.
    const bool canGoBack = textStep > 1;
    if (canGoBack == (back->alpha > 0))
        return;
    back->onTouch = nullptr;
    if (canGoBack)
        tween(back, {.alpha = buttonAlpha, .time = slideTime, .onComplete = [this] { listenTo(back); }});
    else
        tween(back, {.alpha = 0, .time = slideTime});
}

void StoryBox::typeStoryText() {
    // Letters still due from an earlier typing would otherwise land among the new ones.
    typewriter.cancelAll();
    textgroup4->removeChildren();
    textgroup4->alpha = 1;

    const stage::ImageSheet font(stage, storyfont);
    const Point offset{isOnLeft() ? 76.0 : 112.0, 16};
    int column = 1, line = 1;
    Millis due{};
    for (const char character : page().text) {
        due += userTextDelayValue;
        if (character == '#') {
            ++line;
            column = 1;
        } else if (const auto frame = glyphIndex(character)) {
            const Point place{column++ * glyph.width - offset.x, line * glyph.height - offset.y};
            // These timers are kept apart in `typewriter`, so that a page turn can cancel them
            // alone.
            typewriter.add(app.delayedCall(due, [this, font, frame, place] {
                const auto letter = newImage(*textgroup4, font, *frame, glyph.width, glyph.height);
                letter->tint = ink;
                letter->moveTo(place);
            }));
        }
    }
}

void StoryBox::stepStory(Step step) {
    const int target = textStep + static_cast<int>(step);
    // On the last of three pages, `next` gives 4, which closes the story.
    if (target > std::ssize(pages))
        return closeStory();
    if (target < 1) {
        back->onTouch = nullptr;
        back->alpha = 0;
        return;
    }
    typewriter.cancelAll();
    textgroup4->alpha = 0;
    // Read before `textStep` moves, to compare it with the new page's portrait. If they are equal,
    // the window stays and only the text changes; if not, it slides out first and is dressed anew
    // after that.
    const int formerPortrait = page().portraitFrame;
    textStep = target;
    if (page().portraitFrame == formerPortrait) {
        after(5ms, [this] { rebuildPage(false); });
        return;
    }

    // Touches are ignored from here until `slideIn` has brought the window back.
    buttonsAreLive = false;
    tween(storytextfield, {.x = isOnLeft() ? W * 1.5 - globals._soX : -W / 2 + globals._soX,
                           .time = slideTime,
                           .delay = 3ms,
                           .easing = Easing::inQuad,
                           .tag = "textwindow",
                           .onComplete = [this] { rebuildPage(true); }});
}

void StoryBox::rebuildPage(bool portraitChanges) {
    dressPage();
    if (portraitChanges) {
        layOutPage();
        storytextfield->x = isOnLeft() ? -W / 2 + box.width / 4 : W * 1.5 - box.width / 4;
    }
    after(20ms, [this, portraitChanges] {
        // When the portrait stays, the buttons remain live, so the story may have been closed in
        // these 20 ms.
        if (!isOpen)
            return;
        if (portraitChanges)
            slideIn(2ms, "textwindow");
        else
            typeStoryText();
        showButtons("textwindow");
    });
}

void StoryBox::closeStory() {
    isOpen = buttonsAreLive = false;
    for (const auto& button : {skip, next, back})
        button->onTouch = nullptr;
    typewriter.cancelAll();
    // The first page slides in under this tag. Left running, its end would type the text and make
    // the buttons live again.
    stage.transitions.cancel("text");
    textgroup4->alpha = 0;

    // The window leaves first, and only then does the rest fade, so `finish` comes about 0.8
    // seconds after the closing began.
    const auto fadeOut = [this] {
        tween(story, {.alpha = 0, .time = slideTime, .delay = 1ms, .easing = Easing::inQuad, .onComplete = [this] {
                          finish();
                      }});
    };
    tween(storytextfield, {.x = storytextfield->x + (isOnLeft() ? -1 : 1) * storytextfield->width(),
                           .time = slideTime,
                           .delay = 3ms,
                           .easing = Easing::inQuad,
                           .onComplete = fadeOut});
}

void StoryBox::finish() {
    // `storytextfield` hangs on the root and not on `story`, so it has to be removed by itself.
    removeDisplayObject(std::exchange(story, {}));
    removeDisplayObject(storytextfield);
    storyModeActive = false;
    // The callback is taken out before it runs, and the story is already gone, so it may itself
    // call `showTalk` and set a new one.
    std::exchange(endPause, {})();
}

} // namespace game
