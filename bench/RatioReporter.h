#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace quib::bench {

// The console report, followed by a table that sets each of our benchmarks beside its
// reference: a run named ".../ours/..." is compared with the run of the same name with
// "reference" in place of "ours". The ratio is our time over the reference's (below 1: faster);
// with --benchmark_repetitions it is taken between the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the run (it is reported after them).
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
            units_[run.run_name.str()] = run.time_unit;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %14s %14s %8s\n", "ours against the reference", "ours", "reference",
                    "ratio");
        for (const auto& [name, ours] : times_) {
            size_t at = name.find("/ours");
            if (at == std::string::npos) continue;
            std::string reference = name;
            reference.replace(at, 5, "/reference");
            auto found = times_.find(reference);
            if (found == times_.end()) continue;
            const char* unit = benchmark::GetTimeUnitString(units_[name]);
            std::printf("%-44s %11.1f %-2s %11.1f %-2s %8.2f\n", name.c_str(), ours, unit,
                        found->second, unit, ours / found->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, benchmark::TimeUnit> units_;
};

// The main of a benchmark program that prints the ratio table.
inline int runWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace quib::bench
