// The welcome letter: its language, its content, and the only way from the start screen to the menu.
#include "game/welcome.hpp"
#include "phone.hpp"

#include <gtest/gtest.h>

namespace game_test {
namespace {

using Action = stage::AlertEvent::Action;

// One row of the table: a device language and what its letter must hold. The title must match
// whole, the button label must be the only one, and the name need only occur somewhere in the
// message.
struct Greeting {
    std::string_view language, title, button, name;
};

// Counts the blank lines between paragraphs and adds one, so "a\n\nb" gives 2 and an empty text
// gives 1. Three line breaks in a row give -1, which no expected count equals, so a gap that is
// too wide fails the test as well.
int paragraphs(std::string_view text) {
    int count = 1;
    for (auto gap = text.find("\n\n"); gap != text.npos; gap = text.find("\n\n", gap + 2))
        ++count;
    return text.find("\n\n\n") == text.npos ? count : -1;
}

// The last three rows fix the fallback: an empty code, a language without a letter of its own and
// a code in capitals all give English, so case matters.
constexpr Greeting greetings[] = {
    {"de", "Hallo!", "STARTE DAS SPIEL", "Mr.\u00a0Tobrel"},
    {"fr", "Bonjour!", "Démarrez le jeu!", "Mr.\u00a0Tobrel"},
    {"es", "¡Hola!", "Iniciar el juego!", "Mr.\u00a0Tobrel"},
    {"ru", "Здравствуйте!", "Начать игру!", "Мистер\u00a0Тобрел"},
    {"en", "Hello!", "START GAME", "Mr.\u00a0Tobrel"},
    {"", "Hello!", "START GAME", "Mr.\u00a0Tobrel"},
    {"pt", "Hello!", "START GAME", "Mr.\u00a0Tobrel"},
    {"DE", "Hello!", "START GAME", "Mr.\u00a0Tobrel"},
};

TEST(Welcome, TheLetterIsInTheDevicesLanguageElseInEnglish) {
    for (const auto& [language, title, button, name] : greetings) {
        SCOPED_TRACE(language);
        const stage::Alert letter = game::welcomeLetter(language, "post@example.com");
        EXPECT_EQ(letter.title, title);
        EXPECT_EQ(letter.buttons, std::vector<std::string>{std::string(button)});
        EXPECT_NE(letter.message.find(name), std::string::npos);
        EXPECT_NE(letter.message.find("\npost@example.com\n"), std::string::npos)
            << "the address has a line of its own";
        EXPECT_NE(letter.message.find("Harvelock"), std::string::npos) << "the team signs it";
        EXPECT_EQ(paragraphs(letter.message), 6);
    }
}

TEST(Welcome, ItGreetsEveryLaunchAndOnlyItsButtonLeadsToTheMenu) {
    Phone phone([](Phone& phone) { phone.device.info.language = "ru"; });
    game::App& app = *phone.app;
    EXPECT_TRUE(phone.system.alerts.empty()) << "it waits a moment, over the start screen";
    phone.step();
    ASSERT_EQ(phone.system.alerts.size(), 1);
    EXPECT_EQ(phone.system.alerts[0].title, "Здравствуйте!");
    EXPECT_NE(phone.system.alerts[0].message.find("\nfeedback@example.com\n"), std::string::npos);

    // Cancelling goes straight to the letter's own listener, and thirty steps leave time for a
    // scene change that must not come.
    phone.system.alerts[0].listener({Action::cancelled, 0});
    phone.step(30);
    EXPECT_EQ(app.stage.scenes.currentName(), "");
    EXPECT_TRUE(app.globals.startscreenimg->isVisible);

    phone.system.answer(1);
    phone.stepUntil([&] { return app.stage.scenes.currentName() == game::scene::mainmenu; });
    EXPECT_TRUE(app.globals.startscreenimg->isVisible) << "the menu hides it when its wait ends";
}

} // namespace
} // namespace game_test
