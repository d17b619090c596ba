/*
 * Builds the greeting alert from a fixed table that holds one complete letter for each supported
 * language code. Both functions search that table, so an entry added there is at once offered as a
 * letter and reported as a supported language. An unknown code is no error: the letter falls back
 * to English, while the query answers false.
 */
#include "game/welcome.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace game {
namespace {

// Each body holds one {} for the feedback address. The body goes through fmt, so a literal brace
// in the text has to be doubled.
struct Letter {
    std::string_view language, title, button, body;
};

// The name is written with a space that never breaks, so that no line ends in "Mr." alone.
constexpr Letter letters[] = {
    {"en", "Hello!", "START GAME",
     "Welcome to Mr.\u00a0Tobrel!\n\n"
     "The game is still in development, but a part of it is ready to play, and we need your help to finish it.\n\n"
     "Please give it a run and tell us what you think:\n{}\n\n"
     "We are a small indie studio, so it makes our day when you tell your friends about Mr.\u00a0Tobrel.\n\n"
     "Thank you for your support!\n\n"
     "Your Harvelock team"},
    {"de", "Hallo!", "STARTE DAS SPIEL",
     "Willkommen bei Mr.\u00a0Tobrel!\n\n"
     "Das Spiel ist noch in Entwicklung, doch einen Teil kannst du schon spielen. Um es fertigzustellen, brauchen wir "
     "deine Hilfe.\n\n"
     "Probier es aus und schreib uns, wie es dir gefällt:\n{}\n\n"
     "Wir sind ein kleines Indie-Studio und freuen uns sehr, wenn du deinen Freunden von Mr.\u00a0Tobrel erzählst.\n\n"
     "Danke für deine Unterstützung!\n\n"
     "Dein Harvelock-Team"},
    {"fr", "Bonjour!", "Démarrez le jeu!",
     "Bienvenue dans Mr.\u00a0Tobrel\u00a0!\n\n"
     "Le jeu est encore en développement, mais une partie est déjà jouable, et nous avons besoin de votre aide pour "
     "le terminer.\n\n"
     "Essayez-le et dites-nous ce que vous en pensez\u00a0:\n{}\n\n"
     "Nous sommes un petit studio indépendant\u00a0: parlez de Mr.\u00a0Tobrel à vos amis, vous nous ferez grand "
     "plaisir.\n\n"
     "Merci de votre soutien\u00a0!\n\n"
     "L'équipe Harvelock"},
    {"es", "¡Hola!", "Iniciar el juego!",
     "¡Te damos la bienvenida a Mr.\u00a0Tobrel!\n\n"
     "El juego sigue en desarrollo, pero ya puedes jugar una parte, y necesitamos tu ayuda para terminarlo.\n\n"
     "Pruébalo y cuéntanos qué te parece:\n{}\n\n"
     "Somos un pequeño estudio independiente y nos alegra mucho que hables de Mr.\u00a0Tobrel a tus amigos.\n\n"
     "¡Gracias por tu apoyo!\n\n"
     "El equipo de Harvelock"},
    {"ru", "Здравствуйте!", "Начать игру!",
     "Добро пожаловать в игру «Мистер\u00a0Тобрел»!\n\n"
     "Игра ещё в разработке, но часть её уже готова, и нам нужна ваша помощь, чтобы довести её до конца.\n\n"
     "Сыграйте и напишите нам о своих впечатлениях:\n{}\n\n"
     "Мы небольшая независимая студия и будем рады, если вы расскажете друзьям о мистере\u00a0Тобреле.\n\n"
     "Спасибо за поддержку!\n\n"
     "Ваша команда Harvelock"},
};

} // namespace

stage::Alert welcomeLetter(std::string_view language, std::string_view feedbackAddress) {
    // The first entry is the fallback, so English has to stay at the front. Codes must match
    // exactly: "de" finds the German letter, but "DE" or "de-AT" leaves the English one.
    const Letter* chosen = &letters[0];
    for (const Letter& letter : letters)
        if (letter.language == language)
            chosen = &letter;
    // The body is picked at run time, so fmt cannot check it while compiling. fmt::runtime allows
    // that, and a malformed body throws when the letter is built.
    return {std::string(chosen->title),
            fmt::format(fmt::runtime(chosen->body), feedbackAddress),
            {std::string(chosen->button)}};
}

bool hasTextIn(std::string_view language) {
    return std::ranges::find(letters, language, &Letter::language) != std::end(letters);
}

} // namespace game
