#pragma once
// The benchmarks' main: an application of the given kind (offscreen), then
// prepare() once so that fixtures are not built inside a timed run. After the
// runs, each named pair is printed as a ratio of median real times, so a
// benchmark is read against its baseline from the same run; where asked,
// the ratio of median CPU times beside it. With --scaling a program also
// runs its scaling runs (the same work at growing sizes), which prepare()
// registers when ScalingRuns() says so.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// A benchmark's name and the name of its baseline, as the console shows them.
struct BenchRatio
{
    std::string name;
    std::string baseline;
    // The CPU ratio too: a synced write waits for the disk, whose time
    // hides what the program does in the wall ratio.
    bool cpu = false;
};

// Whether --scaling was given.
inline bool& ScalingRuns()
{
    static bool scaling = false;
    return scaling;
}

// Ratios that prepare() adds for the benchmarks it registers.
inline std::vector<BenchRatio>& AddedRatios()
{
    static std::vector<BenchRatio> ratios;
    return ratios;
}

// Takes --scaling out of the arguments, which the library would refuse.
inline void TakeScalingFlag(int& argc, char** argv)
{
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--scaling")
            ScalingRuns() = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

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
            if (run.error_occurred)
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
            const Times times{run.GetAdjustedRealTime() / unit, run.GetAdjustedCPUTime() / unit};
            if (run.run_type == Run::RT_Iteration) {
                m_seconds[run.run_name.str()].real.push_back(times.real);
                m_seconds[run.run_name.str()].cpu.push_back(times.cpu);
            } else if (run.aggregate_name == "median") {
                m_medians[run.run_name.str()] = times;
            }
        }
        ConsoleReporter::ReportRuns(reports);
    }

    void Finalize() override
    {
        for (const BenchRatio& ratio : m_ratios) {
            const Times time = Median(ratio.name);
            const Times base = Median(ratio.baseline);
            if (time.real <= 0 || base.real <= 0)
                continue;
            std::printf("%-44s %8.1f x %s", ratio.name.c_str(), time.real / base.real,
                        ratio.baseline.c_str());
            if (ratio.cpu && time.cpu > 0 && base.cpu > 0)
                std::printf(" (CPU %.1f x)", time.cpu / base.cpu);
            std::printf("\n");
        }
        ConsoleReporter::Finalize();
    }

  private:
    struct Times
    {
        double real = 0;
        double cpu = 0;
    };
    struct Runs
    {
        std::vector<double> real;
        std::vector<double> cpu;
    };

    static double MedianOf(std::vector<double>& values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 != 0 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    }

    // The library's median of repetitions, else the median of the runs seen.
    Times Median(const std::string& name)
    {
        if (const auto found = m_medians.find(name); found != m_medians.end())
            return found->second;
        Runs& runs = m_seconds[name];
        return {MedianOf(runs.real), MedianOf(runs.cpu)};
    }

    std::vector<BenchRatio> m_ratios;
    std::map<std::string, Runs> m_seconds;
    std::map<std::string, Times> m_medians;
};

template <typename App, typename Prepare>
int RunBenchmarks(int argc, char** argv, Prepare prepare, std::vector<BenchRatio> ratios = {})
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TakeScalingFlag(argc, argv);
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const auto run = [&ratios] {
        ratios.insert(ratios.end(), AddedRatios().begin(), AddedRatios().end());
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
