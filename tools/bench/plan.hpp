#pragma once

#include <algorithm>

namespace bench {

/// How much of each benchmark runs: all of it for the figures, or a twentieth in one go, so that a check sees every
/// benchmark still run to its end without waiting for figures that it does not compare.
struct Plan {
    bool isQuick = false;

    int iterations(int forFigures) const { return isQuick ? std::max(1, forFigures / 20) : forFigures; }
    int repetitions(int forFigures) const { return isQuick ? 1 : forFigures; }
};

void registerMapBenchmarks(const Plan& plan);
void registerGameBenchmarks(const Plan& plan);

} // namespace bench
