// The story box, with pages of its own: opening, typing, stepping with and without a slide, and closing.
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using namespace std::chrono_literals;
using Side = game::StoryPage::Side;

// Works on the box that belongs to the launched app, and replaces only the source of its pages.
// `asked` and `ends` record how often a story was requested and finished.
struct StoryBox : testing::Test {
    // The source of the pages has to be replaced before `showTalk`, which asks it. The objects are
    // counted just before opening, so that a closed box can be checked to have left none behind.
    // The 7 is merely a number to recognise in `asked`.
    void open(const std::vector<game::StoryPage>& pages) {
        box.userTextDelayValue = 1000ms; // slow enough to watch each character arrive
        box.ST.startStory = [this, pages](int storyId) {
            asked.push_back(storyId);
            return pages;
        };
        objectsBefore = app.stage.objectCount();
        box.showTalk(7, [this] { ++ends; });
    }

    stage::Handle<stage::DisplayObject> the(std::string_view name) const { return phone.find(name); }
    const stage::Group& text() const { return *the("storytext")->asGroup(); }

    /// The typed glyphs, by frame.
    std::vector<int> typed() const {
        // A glyph's frame identifies its character: A is 21, B is 22 and F is 26. The cast to a
        // reference throws if anything but an image stands among the glyphs.
        std::vector<int> frames;
        for (const auto& glyph : text().children())
            frames.push_back(dynamic_cast<const stage::Image&>(*glyph).sheetFrame());
        return frames;
    }

    /// Until the page has come to rest and its typing has begun.
    void waitForPage() {
        // The text's parent is the field that slides. Both conditions are needed, since a page may
        // change without any slide and then only the text's alpha tells.
        phone.stepUntil([&] { return text().alpha == 1 && text().parent()->x == app.globals.W / 2; });
    }

    // Finds the button by name at the moment of the press. The short wait gives what the tap sets
    // off time to begin.
    void press(std::string_view button) {
        phone.tap(*the(button));
        phone.wait(10ms);
    }

    Phone phone;
    game::App& app = *phone.app;
    game::StoryBox& box = app.fonttasks.storyBox;
    std::vector<int> asked;
    std::size_t objectsBefore = 0;
    int ends = 0;
};

TEST_F(StoryBox, ItTypesEachPageStepsThroughThemAndCloses) {
    // The first two pages agree in portrait and side, the third differs in both, so one story
    // covers the change of page with a slide and without. The # is a line break.
    open({{1, Side::left, 1, "AB#C"}, {1, Side::left, 2, "DE"}, {2, Side::right, 1, "F"}});
    // Refused outright: its pages are not even asked for, so `asked` keeps its single 7.
    box.showTalk(8, [] { FAIL() << "a second story while one is open"; });
    EXPECT_EQ(asked, std::vector{7});
    EXPECT_TRUE(box.storyModeActive);

    phone.wait(1300ms);
    ASSERT_GT(the("skip")->alpha, 0);
    press("skip"); // the buttons wait 1.5 s for their listeners

    waitForPage();
    const stage::DisplayObject& field = *text().parent();
    const double middle = app.globals.W / 2;
    EXPECT_EQ(field.x, middle);
    EXPECT_TRUE(typed().empty());
    // At 1000 ms a character, A stands after 1100 ms. After 3100 ms B and the line break have had
    // their turns, and C follows at 4100 ms.
    phone.wait(1100ms);
    EXPECT_EQ(typed(), std::vector{21});
    EXPECT_EQ(ends, 0) << "the early skip did nothing";
    phone.wait(2000ms);
    EXPECT_EQ(typed(), (std::vector{21, 22})) << "the line break takes a step of its own";
    phone.wait(1000ms);
    EXPECT_EQ(typed(), (std::vector{21, 22, 23}));
    const auto place = [&](int glyph) { return text().children()[glyph]->localToContent(); };
    EXPECT_EQ(place(2).x, place(0).x) << "C starts the second line";
    EXPECT_EQ(place(2).y, place(0).y + 12);
    EXPECT_EQ(place(1).x, place(0).x + 8);
    EXPECT_EQ(the("back")->alpha, 0);

    // The same portrait: the text is swapped in place.
    press("next");
    // Looks at every step, because a slide that had already returned to the middle would go
    // unnoticed at the end.
    for (int step = 0; step < 30; ++step, phone.step())
        EXPECT_EQ(field.x, middle);
    phone.wait(700ms);
    EXPECT_EQ(typed(), std::vector{24}) << "D; the rest is still to come";
    EXPECT_EQ(the("back")->alpha, 0.5);

    // Another portrait, on the other side: the field slides out and back in.
    press("next");
    phone.wait(200ms);
    EXPECT_LT(field.x, middle) << "it leaves to the left, to come in from the right";
    waitForPage();
    EXPECT_EQ(field.x, middle);
    phone.wait(1100ms);
    EXPECT_EQ(typed(), std::vector{26});

    // Going back changes the portrait again, so the field slides once more. The second page is
    // then typed afresh from its first character.
    press("back");
    waitForPage();
    phone.wait(2100ms);
    EXPECT_EQ(typed(), (std::vector{24, 25}));

    press("next");
    waitForPage();
    EXPECT_EQ(ends, 0);
    // On the last page the same button closes the box. The callback runs once, and neither objects
    // nor transitions remain.
    press("next");
    phone.wait(1s);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(box.storyModeActive);
    EXPECT_EQ(app.stage.objectCount(), objectsBefore);
    EXPECT_EQ(app.stage.transitions.size(), 0);
}

TEST_F(StoryBox, AStoryOfOnePageClosesAtItsNextAndNeverOffersBack) {
    open({{2, Side::right, 2, "Hi"}});
    waitForPage();
    EXPECT_EQ(the("next")->alpha, 0.5);
    EXPECT_EQ(the("back")->alpha, 0);
    // Checked right after the press, while the box is closing.
    press("next");
    EXPECT_EQ(the("back")->alpha, 0);
    phone.wait(1s);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(app.stage.objectCount(), objectsBefore);

    open({{1, Side::left, 1, "Again"}});
    EXPECT_EQ(asked, (std::vector{7, 7})) << "a closed box opens again";
    waitForPage();
    // Skipping ends a story just as its last page does: the callback runs here too.
    press("skip");
    phone.wait(1s);
    EXPECT_EQ(ends, 2);
}

TEST_F(StoryBox, AStoryWithoutPagesIsRefused) {
    // The exception comes out of `showTalk` itself. The box must not count as open afterwards, or
    // it would refuse the next story.
    EXPECT_THROW(open({}), std::invalid_argument);
    EXPECT_FALSE(box.storyModeActive);
}

} // namespace
} // namespace game_test
