// tobrel-bench [--quick] [the benchmark library's flags]
// Each figure is a ratio to another figure of the same run, and the bounds stand at the top of each file. --quick runs
// each benchmark briefly and fails if any of them fails, without figures worth comparing.

#include "plan.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string_view>

#include <unistd.h>

namespace {

/// Tells on the console as usual, and remembers whether a benchmark gave up with an error.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(::isatty(STDOUT_FILENO) != 0 ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            hasFailed = hasFailed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }

    bool hasFailed = false;
};

} // namespace

int main(int argc, char** argv) {
    bench::Plan plan;
    const auto end = std::remove_if(argv + 1, argv + argc,
                                    [](const char* argument) { return std::string_view(argument) == "--quick"; });
    plan.isQuick = end != argv + argc;
    argc = static_cast<int>(end - argv);

    // The game's first, so that what the process holds after its retries is not what the large map left behind.
    bench::registerGameBenchmarks(plan);
    bench::registerMapBenchmarks(plan);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.hasFailed ? 1 : 0;
}
