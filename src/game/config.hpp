#pragma once

#include "stage/device.hpp"

/// The display configuration, settled before anything else runs.
namespace game::config {

constexpr std::string_view appName = "Mr. Tobrel";
constexpr std::string_view appVersion = "1.8";
constexpr std::string_view buildMode = "release";

/// The content area for an upright screen: about 240 units wide, at a whole number of pixels to the unit.
stage::Size contentSize(int pixelWidth, int pixelHeight);

/// `contentSize` for the device, with a report on the console.
stage::Size evaluate(const stage::Device& device);

} // namespace game::config
