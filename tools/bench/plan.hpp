#pragma once

#include <algorithm>
#include <functional>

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

/// All of a benchmark program's main: takes --quick and the benchmark library's flags, registers the benchmarks for
/// that plan and runs them. Gives 1 for a flag that neither knows, or when a benchmark gives up with an error.
int run(int argc, char** argv, const std::function<void(const Plan&)>& registerBenchmarks);

} // namespace bench
