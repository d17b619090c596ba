// The overlap tests that landing and pick-ups rely on, and the settings buttons.
#include "game/buttons.hpp"
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using namespace std::chrono_literals;
using stage::Point, stage::TouchPhase;

TEST(Overlap, RectColCountsTouchingEdgesOfTheBoundsRoundedDown) {
    Phone phone;
    stage::Group& root = phone.app->stage.root();
    const auto a = game::newRect(root, 5, 5, 10, 10); // 0 to 10 each way
    const struct {
        double left, top;
        bool collides;
    } others[] = {
        {10, 0, true},     {0, 10, true},  {10, 10, true},  {4, 4, true},       // an edge, a corner, inside
        {11, 0, false},    {0, 11, false}, {11, 11, false}, {10.9, 10.9, true}, // 1 apart; less, rounded down
        {-9.5, 0, true},   // the right edge at 0.5 rounds down to 0
        {-10.5, 0, false}, // and at -0.5 to -1
    };
    for (const auto& [left, top, collides] : others) {
        // `newRect` takes the centre, so half of the size, 5, is added to the corner given in the
        // table.
        const auto b = game::newRect(root, left + 5, top + 5, 10, 10);
        // Checked both ways round, as the result must not depend on which rectangle comes first.
        EXPECT_EQ(game::RectCol(a, b), collides) << left << ", " << top;
        EXPECT_EQ(game::RectCol(b, a), collides) << left << ", " << top;
        b->removeSelf();
    }
    // An empty handle collides with nothing, on either side, and must not be followed.
    EXPECT_FALSE(game::RectCol(a, {}));
    EXPECT_FALSE(game::RectCol({}, a));
}

TEST(Overlap, RectCircleColMeetsACircleOfThreeBelowAndRightOfTheOrigin) {
    Phone phone;
    stage::Group& root = phone.app->stage.root();
    // The rectangle is centred on the origin and so drawn from -16 to 16 across, yet the test box
    // starts at its x and y. The box is 32 x 48 with its corner there, not its middle.
    const auto rect = game::newRect(root, 0, 0, 32, 48); // the box tested is (0, 0) to (32, 48)
    // The circle's centre lies 3 right of and 3 below the object's origin, with a radius of 3. An
    // origin at 32 puts the centre at 35, 3 beyond the box, where 9 is still within 9; an origin
    // at 33 gives 4 beyond, and 16 is too far. On the other side, -6 puts the centre at -3 and
    // just meets, while -7 does not.
    const struct {
        Point origin;
        bool meets;
    } objects[] = {
        {{13, 21}, true},  // the circle's centre on the box's
        {{52, 21}, false}, // 20 right of the box
        {{31, 47}, true},  // 2 beyond a corner each way: 4 + 4 is at most 9
        {{32, 46}, false}, // 3 and 1 beyond it: 9 + 1 is not
        {{32, 21}, true},  {{33, 21}, false}, {{-6, 10}, true}, {{-7, 10}, false}, {{13, -6}, true},
    };
    for (const auto& [origin, meets] : objects) {
        // The object's size of 100 x 100 plays no part: only its origin decides.
        const auto object = game::newRect(root, origin.x, origin.y, 100, 100);
        EXPECT_EQ(game::RectCircleCol(*rect, object), meets) << origin.x << ", " << origin.y;
        object->removeSelf();
    }
    EXPECT_FALSE(game::RectCircleCol(*rect, {}));
}

struct SettingsButtons : testing::Test {
    SettingsButtons() {
        // The first frame raises the welcome alert. It is dropped here so that a test finds only
        // alerts raised by its buttons.
        phone.step();
        phone.system.alerts.clear(); // the welcome letter
    }

    stage::Handle<stage::Sprite> button(const std::string& name, Point place) {
        // The sheet of 640 x 960 holds 20 x 20 frames of this size, hence 400. A button is thus 32
        // wide, reaching 16 to each side of its place.
        const stage::SheetCut cut{"BitmapFont/font_2.png", {32, 48}, 400, {640, 960}}; // 32 x 48 a frame
        auto sprite = app.stage.root().add<stage::Sprite>(stage::ImageSheet(app.stage, cut),
                                                          stage::makeSequences({{"button", {1, 2, 3}}}));
        sprite->name = name;
        sprite->moveTo(place);
        // The sprite is passed on at each touch, so the listener sees the name it has then.
        // `EachActsByItsName` relies on this to rename one button again and again.
        sprite->onTouch = [this, sprite](const stage::TouchEvent& event) {
            return app.gamelogic.settingsButtonListener(event, *sprite);
        };
        return sprite;
    }

    // A queued touch is only delivered by the next frame, so this steps once. Two touches through
    // here always fall in different frames.
    void touch(TouchPhase phase, Point place, int finger = 0) {
        app.stage.touches.queue(phase, place, finger);
        phone.step();
    }

    void press(Point place) {
        touch(TouchPhase::began, place);
        touch(TouchPhase::ended, place);
    }

    Phone phone;
    game::App& app = *phone.app;
    const Point musicPlace{60, 100}, supportPlace{160, 100};
    // These initialisers run before the constructor's body and use `app` and the two places, so
    // they must stay declared after them.
    const stage::Handle<stage::Sprite> music = button("music", musicPlace), support = button("support", supportPlace);
};

TEST_F(SettingsButtons, MusicSwitchesTheFlagAndTellsTheListenerIfThereIsOne) {
    touch(TouchPhase::began, musicPlace);
    EXPECT_EQ(music->frame(), game::button::pressed);
    touch(TouchPhase::ended, musicPlace);
    EXPECT_EQ(music->frame(), game::button::released);
    EXPECT_FALSE(app.globals.musicOn) << "with no one listening";
    // The released look lasts a short while after the finger lifts, and is over by 60 ms.
    phone.wait(60ms);
    EXPECT_EQ(music->frame(), game::button::normal);

    int heard = 0;
    const stage::Subscription listener = app.gamelogic.createsoundlistener([&] { ++heard; });
    press(musicPlace);
    EXPECT_TRUE(app.globals.musicOn);
    press(musicPlace);
    EXPECT_FALSE(app.globals.musicOn);
    // The listener is told once per press, whether the music goes on or off.
    EXPECT_EQ(heard, 2);
}

TEST_F(SettingsButtons, OneIsHeldAtATimeAndSlidingOffRunsNothing) {
    touch(TouchPhase::began, musicPlace);
    // A second finger, on another button, while the first still holds the music button: it neither
    // changes the look of that button nor opens its link.
    touch(TouchPhase::began, supportPlace, 1);
    EXPECT_EQ(support->frame(), game::button::normal);
    touch(TouchPhase::ended, supportPlace, 1);
    EXPECT_TRUE(phone.system.links.empty());

    // 25 to the right is beyond the button's half width of 16, so the finger has left it and the
    // press is given up.
    touch(TouchPhase::moved, {musicPlace.x + 25, musicPlace.y});
    EXPECT_EQ(music->frame(), game::button::normal);
    touch(TouchPhase::moved, musicPlace);
    touch(TouchPhase::ended, musicPlace);
    EXPECT_TRUE(app.globals.musicOn) << "a finger that comes back does nothing";
    EXPECT_EQ(music->frame(), game::button::normal);

    // The lifted finger has let go of the first button, so another can be pressed.
    press(supportPlace);
    EXPECT_EQ(phone.system.links, std::vector{app.settings.blogPage}) << "free again";
}

TEST_F(SettingsButtons, EachActsByItsName) {
    // `answer` counts only where an alert is named; without one, the button acts at once. An empty
    // `link` means that none may be opened, as when the rating is put off with 2 or the games list
    // is dismissed with 0.
    const struct {
        std::string name, alert;
        int answer;
        std::string link;
    } actions[] = {
        {"ranking", "Please note:", 1, ""}, // no connection to the game network
        {"watchad", "Please note:", 1, ""}, // no video loaded
        {"rate", "Please rate!", 1, app.settings.gameurl},
        {"rate", "Please rate!", 2, ""},
        {"more", "More Games!", 1, app.settings.harvelock},
        {"more", "More Games!", 0, ""},
        {"twitter", "", 0, app.settings.socialPage},
        {"support", "", 0, app.settings.blogPage},
        {"friends", "", 0, ""},
    };
    for (const auto& [name, alert, answer, link] : actions) {
        SCOPED_TRACE(name + ' ' + std::to_string(answer));
        phone.system.alerts.clear();
        phone.system.links.clear();
        music->name = name;
        press(musicPlace);
        if (!alert.empty()) {
            ASSERT_EQ(phone.system.alerts.size(), 1);
            EXPECT_EQ(phone.system.alerts[0].title, alert);
            phone.system.answer(answer);
        }
        // Answering takes the alert away, so one still here would be a second that the button
        // raised.
        EXPECT_TRUE(phone.system.alerts.empty());
        EXPECT_EQ(phone.system.links, link.empty() ? std::vector<std::string>{} : std::vector{link});
    }
    // The one share comes from "friends", which opens neither an alert nor a link. No row is named
    // "music", so the flag must be as it was at the start.
    EXPECT_EQ(phone.system.shares.size(), 1);
    EXPECT_TRUE(app.globals.musicOn);
}

} // namespace
} // namespace game_test
