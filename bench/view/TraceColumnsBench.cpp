// BuildTraceColumns over a full capture at zoom level 0, beside one plain pass
// that sums the same samples: the trace tables should cost no more than a
// few times what merely reading the samples costs.
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/CaptureRecord.h"
#include "view/DialogUnits.h"
#include "view/PlotGeometry.h"
#include "view/Statistics.h"
#include "view/TraceColumns.h"
#include "view/ZoomWindow.h"

namespace {

using namespace krv31q;

// Builds the full-capacity sample set once, on the first call, and every benchmark reads that same
// vector. The fixed seed 7 gives the same data on every run. A step of 1e-4 radians a sample makes
// the period about 62,832 samples, so at level 0 each column covers a slow slope plus noise with a
// standard deviation of 0.5.
const std::vector<double>& Samples()
{
    static const std::vector<double> samples = [] {
        std::vector<double> v(SampleCapacity);
        std::mt19937 rng(7);
        std::normal_distribution<double> noise(0.0, 0.5);
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i] = 9.0 * std::sin(static_cast<double>(i) * 1e-4) + noise(rng);
        }
        return v;
    }();
    return samples;
}

// The real dialog's plot: 737 columns.
PlotGeometry DialogGeometry()
{
    return SetUpPlotGeometry(MapDialogRect(0, 0, 671, 422), MapDialogRect(96, 18, 492, 384), {}, Rect{}, 11, 11);
}

// This is the baseline: a single chain of additions over every sample. Bytes processed are
// iterations times samples times 8, so its throughput reads directly against the others.
void PlainSum(benchmark::State& state)
{
    const std::vector<double>& samples = Samples();
    for (auto _ : state) {
        double sum = 0.0;
        for (const double v : samples) {
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * samples.size() * sizeof(double));
}
BENCHMARK(PlainSum)->Unit(benchmark::kMicrosecond);

void BuildTraceColumnsLevel0(benchmark::State& state)
{
    const std::vector<double>& samples = Samples();
    const PlotGeometry geometry = DialogGeometry();
    ViewState view;
    // Puts the view at the whole capture with a pre-trigger count of 0. Geometry and view are set
    // up before the loop, so only the table building is timed.
    ShowCaptureInView(view, geometry, SampleCapacity, 0);
    TraceColumns tables;
    for (auto _ : state) {
        BuildTraceColumns(tables, geometry, view, samples.data(), SampleCapacity);
        // DoNotOptimize on the column table and ClobberMemory keep the compiler from dropping the
        // build as dead stores.
        benchmark::DoNotOptimize(tables.ColumnMinY.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * samples.size() * sizeof(double));
}
BENCHMARK(BuildTraceColumnsLevel0)->Unit(benchmark::kMicrosecond);

void ComputeStatisticsFullCapture(benchmark::State& state)
{
    const std::vector<double>& samples = Samples();
    for (auto _ : state) {
        double maximum, minimum, mean, deviation;
        // Statistics over the same samples, with throughput counted the same way, so the time
        // reads against PlainSum.
        ComputeStatistics(samples.data(), SampleCapacity, maximum, minimum, mean, deviation);
        benchmark::DoNotOptimize(deviation);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * samples.size() * sizeof(double));
}
BENCHMARK(ComputeStatisticsFullCapture)->Unit(benchmark::kMicrosecond);

}  // namespace
