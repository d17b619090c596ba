#pragma once

#include <filesystem>

namespace host {

/// The nearest folder named "assets" beside or above the executable. Throws a `FatalError` if there is none.
std::filesystem::path findAssets();

/// Where a player's saved files go. It need not exist yet.
std::filesystem::path userDataFolder();

} // namespace host
