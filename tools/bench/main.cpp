// tobrel-bench [--quick] [the benchmark library's flags]; --help tells of them all.
// Each figure is a ratio to another figure of the same run, and the bounds stand at the top of each file.

#include "bench/plan.hpp"

int main(int argc, char** argv) {
    return bench::run(argc, argv, [](const bench::Plan& plan) {
        // The game's first, so that what the process holds after its retries is not what the large map left behind.
        bench::registerGameBenchmarks(plan);
        bench::registerMapBenchmarks(plan);
    });
}
