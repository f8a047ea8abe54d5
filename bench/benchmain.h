#pragma once
// The benchmarks' main: an application of the given kind (offscreen), then
// prepare() once so that fixtures are not built inside a timed run. After the
// runs, each named pair is printed as a ratio of median real times, so a
// benchmark is read against its baseline from the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A benchmark's name and the name of its baseline, as the console shows them.
using BenchRatio = std::pair<std::string, std::string>;

class RatioReporter : public benchmark::ConsoleReporter
{
  public:
    explicit RatioReporter(std::vector<BenchRatio> ratios)
        : benchmark::ConsoleReporter(OO_Tabular), m_ratios(std::move(ratios))
    {
    }

    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.error_occurred)
                continue;
            if (run.run_type == Run::RT_Iteration)
                m_seconds[run.run_name.str()].push_back(seconds);
            else if (run.aggregate_name == "median")
                m_medians[run.run_name.str()] = seconds;
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void Finalize() override
    {
        for (const auto& [name, baseline] : m_ratios) {
            const double time = Median(name);
            const double base = Median(baseline);
            if (time > 0 && base > 0)
                std::printf("%-44s %8.1f x %s\n", name.c_str(), time / base, baseline.c_str());
        }
        ConsoleReporter::Finalize();
    }

  private:
    // The library's median of repetitions, else the median of the runs seen.
    double Median(const std::string& name)
    {
        if (const auto found = m_medians.find(name); found != m_medians.end())
            return found->second;
        std::vector<double>& times = m_seconds[name];
        if (times.empty())
            return 0;
        std::sort(times.begin(), times.end());
        const std::size_t mid = times.size() / 2;
        return times.size() % 2 != 0 ? times[mid] : (times[mid - 1] + times[mid]) / 2;
    }

    std::vector<BenchRatio> m_ratios;
    std::map<std::string, std::vector<double>> m_seconds;
    std::map<std::string, double> m_medians;
};

template <typename App, typename Prepare>
int RunBenchmarks(int argc, char** argv, Prepare prepare, std::vector<BenchRatio> ratios = {})
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto run = [&ratios] {
        RatioReporter reporter(std::move(ratios));
        benchmark::RunSpecifiedBenchmarks(&reporter);
    };
    // A fixture that cannot be built says why and fails the run. A fixture
    // that prepare() hands back goes before the application: widgets must.
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Prepare>>) {
            prepare();
            run();
        } else {
            const auto fixture = prepare();
            run();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
