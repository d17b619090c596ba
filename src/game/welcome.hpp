#pragma once

#include "stage/device.hpp"

namespace game {

/// The letter that greets the player at every launch: in German, French, Spanish or Russian, else in English.
stage::Alert welcomeLetter(std::string_view language, std::string_view feedbackAddress);

} // namespace game
