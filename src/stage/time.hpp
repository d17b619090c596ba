#pragma once

#include <chrono>
#include <cstdint>

namespace stage {

constexpr int stepsPerSecond = 60;

/// The game clock counts whole steps, so that no rounding ever makes a timer late.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, stepsPerSecond>>;
using Millis = std::chrono::milliseconds;

/// Holds both ticks and milliseconds exactly.
using Duration = std::common_type_t<Ticks, Millis>;

constexpr double secondsPerStep = 1.0 / stepsPerSecond;

} // namespace stage
