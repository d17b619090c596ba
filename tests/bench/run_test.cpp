/*
 * Runs a small benchmark program once per case in a child process and examines its exit status and
 * both output streams. runBenchmarks forks, sends the child's output to two files and calls
 * bench::run with the function that registers the benchmarks. namesIn then reads the report back
 * in its own format, so a report that is broken fails as surely as one that lacks a name. One
 * benchmark succeeds and the other gives up by design, which lets a test choose between a passing
 * and a failing run by its filter.
 */
#include "bench/plan.hpp"
#include "stage/resources.hpp"
#include "support/fake_device.hpp"

#include <benchmark/benchmark.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;
using Names = std::vector<std::string>;

// Divisible by 20, so that a quick run has exactly 2 iterations.
constexpr int fullIterations = 40;

// Called within bench::run, which passes the plan made from the flags. The plan decides how many
// iterations the steady benchmark gets.
void registerSteadyAndGivingUp(const bench::Plan& plan) {
    benchmark::RegisterBenchmark("Steady", [](benchmark::State& state) {
        for ([[maybe_unused]] const auto iteration : state)
            benchmark::DoNotOptimize(state.iterations());
    })->Iterations(plan.iterations(fullIterations));
    benchmark::RegisterBenchmark("GivesUp", [](benchmark::State& state) { state.SkipWithError("on purpose"); });
}

struct Outcome {
    int status;
    std::string out, err;
};

/// Runs the two benchmarks in a process of their own, as a program of them does: the library takes its flags, and
/// makes its reporter, once in a process.
Outcome runBenchmarks(const support::TempFolder& folder, Names arguments) {
    const auto outFile = folder.path / "out", errFile = folder.path / "err";
    // Output still in the buffers would be copied by the fork and could be written by both
    // processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Stays 2 if something throws, which no test expects, so an exception is not taken for a
        // failed benchmark.
        int status = 2;
        // The catch keeps an exception from unwinding into the test runner's copy in the child.
        try {
            ::dup2(::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
            ::dup2(::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
            arguments.insert(arguments.begin(), "bench");
            // Holds pointers into the strings of arguments, so that list must be complete before
            // and stay unchanged after. The closing null is not counted in the size passed on.
            std::vector<char*> argv;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            status = bench::run(static_cast<int>(arguments.size()), argv.data(), registerSteadyAndGivingUp);
        } catch (...) {
        }
        // _exit flushes nothing, so both kinds of output are flushed by hand. It is used because
        // it also runs no destructors: the temporary folder belongs to the parent.
        std::cout.flush();
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The files are read once the child has ended and its output is complete. A child killed by a
    // signal gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, stage::readFile(outFile).value(),
            stage::readFile(errFile).value()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

/// The benchmarks that a report names, without the library's additions such as "/iterations:40", read as its format
/// is read; throws if it is not of that format.
Names namesIn(const std::string& format, const std::string& report) {
    Names names;
    // A name without a slash is kept whole, since substr accepts the npos that find returns.
    const auto add = [&](const std::string& name) { names.push_back(name.substr(0, name.find('/'))); };
    if (format == "json") {
        const auto parsed = nlohmann::json::parse(report);
        for (const auto& benchmark : parsed.at("benchmarks"))
            add(benchmark.at("name"));
        return names;
    }
    const std::vector<std::string> lines = linesOf(report);
    if (format == "csv") {
        const auto fields = [](const std::string& line) { return std::ranges::count(line, ',') + 1; };
        // An empty report has no first line, and at throws.
        EXPECT_THAT(lines.at(0), testing::StartsWith("name,iterations,"));
        for (const std::string& row : std::vector(lines.begin() + 1, lines.end())) {
            // Counts commas without regard to quotes, so the benchmarks' names and error message
            // must not contain one.
            EXPECT_EQ(fields(row), fields(lines.at(0))) << row;
            // The name is quoted: "Steady/iterations:40" starts at 1 and ends before the next
            // quote.
            add(row.substr(1, row.find('"', 1) - 1));
        }
        return names;
    }
    // The console's rows stand below its heading, between lines of dashes.
    const auto isRule = [](const std::string& line) { return line.starts_with("----"); };
    const auto rule = std::ranges::find_if(lines, isRule);
    if (rule == lines.end())
        throw std::runtime_error("no table");
    // The first rule stands above the heading, so the heading and the second rule are still to be
    // skipped.
    for (auto line = rule + 1; line != lines.end(); ++line)
        if (!isRule(*line) && !line->starts_with("Benchmark "))
            add(line->substr(0, line->find(' ')));
    return names;
}

TEST(Benchmarks, EachOfTheLibrarysFormatsIsPrintedAndAnyFailureFailsTheRun) {
    // Shared by all six runs, as each one empties the two files when it opens them.
    const support::TempFolder folder;
    for (const std::string format : {"console", "json", "csv"})
        for (const bool isFailing : {false, true}) {
            Names arguments{"--benchmark_format=" + format};
            // Leaves out the benchmark that gives up, so the run can pass.
            if (!isFailing)
                arguments.emplace_back("--benchmark_filter=Steady");
            const Outcome outcome = runBenchmarks(folder, arguments);
            const std::string what = format + (isFailing ? " failing" : " passing");
            EXPECT_EQ(outcome.status, isFailing ? 1 : 0) << what << '\n' << outcome.err;
            EXPECT_THAT(namesIn(format, outcome.out),
                        ElementsAreArray(isFailing ? Names{"Steady", "GivesUp"} : Names{"Steady"}))
                << what;
        }
}

TEST(Benchmarks, AFileGetsItsOwnFormatBesideTheConsoleAndQuickRunsATwentieth) {
    const support::TempFolder folder;
    const auto report = folder.path / "report.json";
    const Outcome outcome =
        runBenchmarks(folder, {"--quick", "--benchmark_out=" + report.string(), "--benchmark_out_format=json"});
    // Both benchmarks run here, so the run fails although its reports are complete.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(namesIn("console", outcome.out), ElementsAreArray(Names{"Steady", "GivesUp"}));
    const auto benchmarks = nlohmann::json::parse(stage::readFile(report).value()).at("benchmarks");
    // Stops the test on a wrong count, because the next lines index into the list.
    ASSERT_EQ(benchmarks.size(), 2);
    EXPECT_EQ(benchmarks[0].at("iterations"), fullIterations / 20);
    EXPECT_EQ(benchmarks[1].at("error_occurred"), true);
}

TEST(Benchmarks, HelpNamesQuickWithTheLibrarysFlagsAndAnUnknownFlagFails) {
    const support::TempFolder folder;
    const Outcome help = runBenchmarks(folder, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--quick  runs a twentieth of each benchmark"));
    EXPECT_THAT(help.out, HasSubstr("--benchmark_format=<console|json|csv>"));
    const Outcome unknown = runBenchmarks(folder, {"--fast"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_THAT(unknown.err, HasSubstr("--fast"));
    // The flag is refused before a benchmark prints anything.
    EXPECT_EQ(unknown.out, "");
}

} // namespace
