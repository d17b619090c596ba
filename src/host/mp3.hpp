#pragma once

#include "stage/time.hpp"

#include <filesystem>

namespace host {

/// How long an MP3 file plays, from its frame headers alone: no decoder and no sound device are needed.
/// Throws an `AssetError` for a file that is missing, damaged or cut short.
stage::Millis mp3Length(const std::filesystem::path& file);

} // namespace host
