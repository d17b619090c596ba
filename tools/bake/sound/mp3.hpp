#pragma once

#include "bake/sound/audio.hpp"

#include <string>

namespace bake::sound {

/// The bytes of an MP3 file that decodes to exactly as many frames as `audio` has, so that it loops without a gap.
std::string encodeMp3(const Audio& audio);

} // namespace bake::sound
