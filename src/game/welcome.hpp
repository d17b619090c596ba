#pragma once

#include "stage/device.hpp"

namespace game {

/// The letter that greets the player at every launch: in German, French, Spanish or Russian, else in English.
stage::Alert welcomeLetter(std::string_view language, std::string_view feedbackAddress);

/// Whether any of the game's text is in that language: the letter is in every language that any other text is in.
bool hasTextIn(std::string_view language);

} // namespace game
