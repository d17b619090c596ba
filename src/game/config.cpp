/*
 * Derives the content size from the screen's pixels by dividing both sides by one common scale,
 * and reports the result.
 */
#include "game/config.hpp"

#include <fmt/core.h>

namespace game::config {
namespace {

constexpr int nominalWidth = 240;

} // namespace

stage::Size contentSize(int pixelWidth, int pixelHeight) {
    // At least 1, or a screen under 240 pixels would divide by zero.
    const int s = std::max(1, pixelWidth / nominalWidth);
    // 1080 pixels give 1080 / 4 = 270 units; 640 give 640 / 3, rounded down to 213.
    const double d = pixelWidth > 480 && pixelWidth <= 640 ? s * 1.5 : s;
    return {std::floor(pixelWidth / d), std::floor(pixelHeight / d)};
}

stage::Size evaluate(const stage::Device& device) {
    const auto& info = device.info;
    const stage::Size content = contentSize(info.pixelWidth, info.pixelHeight);
    device.system.print(fmt::format("{} {} ({}): pixels {} x {}, content {} x {}, s = {}", appName, appVersion,
                                    buildMode, info.pixelWidth, info.pixelHeight, content.width, content.height,
                                    info.pixelWidth / nominalWidth));
    return content;
}

} // namespace game::config
