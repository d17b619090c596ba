/*
 * Drives the host's dialogs as a player would, by touch, back key and direct answers, and checks
 * what reaches the game behind them. An open dialog holds the game: steps stop, and an answer
 * waits in the host until no dialog is left and a step delivers it. That is why the tests call
 * step() before they look at the answers. The share sheet needs no step, since it writes to the
 * host's clipboard.
 */
#include "bare_stage.hpp"
#include "host/dialog_view.hpp"
#include "host/sketch.hpp"
#include "support/fake_device.hpp"

#include <gmock/gmock.h>

namespace {

using stage::TouchPhase;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(Dialogs, HoldTheGameAndTakeTurns) {
    BareStage bare;
    bare.stage.timers.start(stage::Millis(50), [&] {
        bare.alert({"A", "B"});
        bare.alert({"C", "D"});
    });
    // At sixty steps a second the timer of 50 ms fires in the third step. Both dialogs open there,
    // and the rest of the 100 ms runs no further step.
    EXPECT_EQ(bare.host.step(100), 3);
    bare.host.answer(2);
    // The first dialog is answered, but the second has taken its place, so the game still stands
    // and the 2 is not delivered yet.
    EXPECT_EQ(bare.host.step(), 0);
    EXPECT_THAT(bare.host.dialog()->buttons, ElementsAre("C", "D"));
    bare.host.back();
    EXPECT_THAT(bare.answers, IsEmpty());
    EXPECT_EQ(bare.host.step(), 1);
    EXPECT_THAT(bare.answers, ElementsAre(2, 0));
}

TEST(Dialogs, TheBackKeyLeavesAnAlertWithOneButtonUpAndNeverReachesTheGame) {
    BareStage bare;
    int keys = 0;
    const auto listening = bare.stage.keys.listen([&](const stage::KeyEvent&) { ++keys; });
    bare.alert({"OK"});
    bare.host.back();
    bare.host.answer(1);
    bare.host.step();
    EXPECT_THAT(bare.answers, ElementsAre(1));
    EXPECT_EQ(keys, 0);
}

TEST(Dialogs, AButtonNeedsATouchThatBeginsAndEndsOnIt) {
    BareStage bare({.pixelWidth = 600, .pixelHeight = 800});
    bare.alert({"A", "B"});
    // A press that slides from A to B counts for neither, the second release has no beginning, and
    // the tap near the top misses the buttons. Only the last tap gives an answer.
    bare.host.touch(TouchPhase::began, bare.button(1));
    bare.host.touch(TouchPhase::ended, bare.button(2));
    bare.host.touch(TouchPhase::ended, bare.button(1));
    bare.host.tap({120, 5});
    bare.host.tap(bare.button(2));
    bare.host.step();
    EXPECT_THAT(bare.answers, ElementsAre(2));
    EXPECT_THAT(bare.touches, IsEmpty());
}

TEST(Dialogs, AFingerThatIsDownWhenOneOpensIsCancelledAndPressesNothing) {
    BareStage bare;
    bare.host.touch(TouchPhase::began, {120, 200});
    bare.host.step();
    bare.alert({"OK"});
    bare.host.touch(TouchPhase::ended, bare.button(1));
    bare.host.answer(1);
    bare.host.step();
    EXPECT_THAT(bare.touches, ElementsAre(TouchPhase::began, TouchPhase::cancelled));
}

TEST(Dialogs, ButtonsStayOnTheScreenAndApartHoweverLongTheTexts) {
    std::string letter;
    for (int i = 0; i < 400; ++i)
        letter += "Здравствуйте! ";
    for (const SDL_Point screen : {SDL_Point{320, 480}, {1080, 2400}, {768, 1024}}) {
        BareStage bare({.pixelWidth = screen.x, .pixelHeight = screen.y});
        bare.alert({"One", "A label that is far too long to share a row", ""}, letter);
        double edge = 0.5;
        for (const stage::Bounds& button : bare.host.overlay.buttons()) {
            // Places are shares of the screen from 0 to 1. std::exchange hands over the bottom of
            // the button above while it stores this one's. The first button is held against 0.5,
            // so the whole stack lies in the lower half.
            EXPECT_GT(button.top, std::exchange(edge, button.bottom));
            EXPECT_EQ(button, button.intersection({0, 0, 1, 1}));
        }
    }
}

TEST(Dialogs, ACardCostsNoMoreForRowsBelowTheScreen) {
    BareStage bare;
    host::Sketch sketch(bare.host.renderer);
    const auto cost = [&](int rows) {
        host::Dialog board{.kind = host::Dialog::Kind::leaderboard, .title = "Leaderboard", .buttons = {"Close"}};
        for (int place = 1; place <= rows; ++place)
            board.rows.push_back(
                {host::Dialog::Row::Style::plain, "No. " + std::to_string(place), std::to_string(place)});
        // Texts kept from the earlier call would otherwise count again, and the two costs could
        // not be compared.
        sketch.forgetTexts();
        sketch.begin(bare.host.renderer.screen);
        host::sketchCard(sketch, board);
        return std::pair(sketch.textsKept(), sketch.quads().size());
    };
    EXPECT_EQ(cost(1000), cost(100));
}

TEST(Dialogs, AreDrawnWhereTheyArePressedAndLeaveNoTrace) {
    BareStage bare;
    bare.alert({"A", "B"});
    const auto cornerOf = [&](int number) {
        const stage::Bounds button = bare.host.overlay.buttons().at(number - 1);
        return SDL_Point{static_cast<int>(button.left * 480) + 8, static_cast<int>(button.top * 800) + 8};
    };
    const SDL_Point first = cornerOf(1), second = cornerOf(2);
    bare.host.draw();
    const Uint32 focused = bare.host.pixel(first.x, first.y);
    EXPECT_NE(bare.host.pixel(second.x, second.y), focused);

    // Moving over a button is enough to focus it, so it takes the colour that the first one had.
    bare.host.touch(TouchPhase::moved, bare.button(2));
    bare.host.draw();
    EXPECT_EQ(bare.host.pixel(second.x, second.y), focused);

    bare.host.answer(0);
    bare.host.draw();
    EXPECT_EQ(bare.host.pixel(second.x, second.y), 0xffffff);
}

TEST(Dialogs, TheShareSheetCopiesItsMessageAndLinks) {
    BareStage bare;
    const stage::Share share{"share", "I ran 5 meters:\n\n", {}, {"https://a.example", "https://b.example"}};
    bare.host.device.system.share(share);
    bare.host.answer(2);
    // Only the first button copies. In the copy, the blank line that ends the message shrinks to
    // one line break before the links.
    EXPECT_EQ(bare.host.clipboard, "");
    bare.host.device.system.share(share);
    bare.host.answer(1);
    EXPECT_EQ(bare.host.clipboard, "I ran 5 meters:\nhttps://a.example\nhttps://b.example");
}

TEST(Links, OnlyThoseOfTheWebAreOpened) {
    BareStage bare;
    // The httpx entry shows that sharing its first letters with a web scheme is not enough.
    for (const char* url : {"https://a.example", "file:///bin/sh", "--help", "httpx://b", "", "http://c.example"})
        bare.host.device.system.openURL(url);
    EXPECT_THAT(bare.host.links, ElementsAre("https://a.example", "http://c.example"));
}

TEST(Fonts, AreReadOnlyFromAFileAndAtOnce) {
    const support::TempFolder folder;
    const auto file = folder.path / "font.ttf";
    const std::pair<support::NotAFile, const char*> cases[] = {
        {support::NotAFile::pipe, "cannot be read: it is a named pipe, not a file"},
        {support::NotAFile::folder, "cannot be read: Is a directory"},
        {support::NotAFile::device, "cannot be read: it is a device, not a file"},
        {support::NotAFile::socket, "cannot be read: it is a socket, not a file"},
    };
    for (const auto& [what, reason] : cases) {
        // A plain open of a pipe without a writer waits for one, so a font loader that did this
        // would hang the test here instead of failing it.
        support::putInPlace(file, what);
        EXPECT_THAT([&] { host::Font{file}; }, testing::ThrowsMessage<stage::AssetError>(testing::AllOf(
                                                   testing::HasSubstr(file), testing::HasSubstr(reason))))
            << reason;
    }
}

} // namespace
