#include "bench/plan.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace bench {
namespace {

/// Passes every call on to the reporter that the library's flags chose for the console, and remembers whether a
/// benchmark gave up with an error. What --benchmark_out writes comes from the library's other reporter, which is
/// given the same runs.
class Watch final : public benchmark::BenchmarkReporter {
public:
    explicit Watch(benchmark::BenchmarkReporter& shown) : shown(shown) {}

    bool ReportContext(const Context& context) override { return shown.ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        hasFailed = hasFailed || std::ranges::any_of(runs, &Run::error_occurred);
        shown.ReportRuns(runs);
    }

    void Finalize() override { shown.Finalize(); }

    bool hasFailed = false;

private:
    benchmark::BenchmarkReporter& shown;
};

void printHelp() {
    std::fputs("--quick  runs a twentieth of each benchmark, once: enough to see each run to its end, too little for\n"
               "         figures worth comparing. A benchmark that gives up fails the run, with or without it.\n\n"
               "The benchmark library's flags:\n",
               stdout);
    benchmark::PrintDefaultHelp();
}

} // namespace

int run(int argc, char** argv, const std::function<void(const Plan&)>& registerBenchmarks) {
    Plan plan;
    const auto end = std::remove_if(argv + 1, argv + argc,
                                    [](const char* argument) { return std::string_view(argument) == "--quick"; });
    plan.isQuick = end != argv + argc;
    argc = static_cast<int>(end - argv);

    registerBenchmarks(plan);
    benchmark::Initialize(&argc, argv, printHelp);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The library keeps the reporter that it makes here, for the rest of the process.
    Watch watch(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    return watch.hasFailed ? 1 : 0;
}

} // namespace bench
