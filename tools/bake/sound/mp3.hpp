#pragma once

#include "bake/sound/audio.hpp"

#include <string>

namespace bake::sound {

/// The bytes of an MP3 file that decodes to exactly as many frames as `audio` has, so that it loops without a gap.
/// The comment, of up to 28 characters, goes into a tag at its end.
std::string encodeMp3(const Audio& audio, const std::string& comment);

} // namespace bake::sound
