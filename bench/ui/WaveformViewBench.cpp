// The waveform view of the real main window on the offscreen platform, with a
// capture placed in memory as a finished capture leaves it:
//   - a full redraw of a 2,097,152-sample capture at zoom level 0, the trace
//     tables alone, and one plain pass over the same samples, which is what
//     merely reading them costs;
//   - one drag tick that moves the cursor inside the window, at 10,000 and at
//     2,097,152 samples, which should cost the same.
// After the run the ratios are printed under the table.
//
//   bench-ui [--benchmark_filter=...] [--benchmark_repetitions=N] ...
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/CtestDlg.h"
#include "view/CursorDrag.h"
#include "view/ZoomWindow.h"

namespace {

using krv31q::ui::CtestDlg;

constexpr uint32_t FullCapture = krv31q::SampleCapacity;
constexpr uint32_t ShortCapture = 10000;
constexpr uint32_t MiddleCapture = 262144;  // shows whether a difference between the two ends is a trend

CtestDlg* Window = nullptr;
uint32_t ShownCount = 0;

// A 1 kHz sine at 2 MHz (2000 samples a period), 5 V, with Gaussian noise, so
// that every column spans a few rows as a real capture's do. Fixed seed: the
// first N samples are the same for every N.
const std::vector<double>& NoisySine()
{
    static const std::vector<double> samples = [] {
        std::vector<double> v(FullCapture);
        std::mt19937 rng(31);
        std::normal_distribution<double> noise(0.0, 0.1);
        const double step = 2.0 * M_PI / 2000.0;
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = 5.0 * std::sin(static_cast<double>(i) * step) + noise(rng);
        return v;
    }();
    return samples;
}

// Places an n-sample capture in memory the way a finished capture does and
// shows it: whole capture at zoom level 0, cursor on the trigger sample.
void ShowCapture(uint32_t n)
{
    CtestDlg& w = *Window;
    krv31q::CaptureParameters& p = w.Record.Parameters;
    p.ClockFactor = 40;
    p.TriggerType = 1;  // Level-H, so that the trigger line is drawn too
    p.Threshold = 0.0;
    p.TriggerCount = 1;
    p.PreTriggerCount = static_cast<int32_t>(n / 4);
    p.PostTriggerCount = static_cast<int32_t>(n - n / 4);
    p.SampleCount = n;
    const std::vector<double>& source = NoisySine();
    std::copy(source.begin(), source.begin() + n, w.Record.SampleBuffer.Data());
    w.ShowCaptureInMemory();
    ShownCount = n;
}

// The view at the whole capture again, without refilling an unchanged buffer.
void ShowWholeCapture(uint32_t n)
{
    if (ShownCount != n) {
        ShowCapture(n);
        return;
    }
    krv31q::ShowCaptureInView(Window->View, Window->Geometry, n, Window->Record.Parameters.PreTriggerCount);
}

void PlainSum(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    ShowWholeCapture(n);
    const double* samples = Window->Record.SampleBuffer.Data();
    for (auto _ : state) {
        // Four accumulators: one chain of additions would be bound by the
        // adder's latency rather than by reading memory.
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        uint32_t i = 0;
        for (; i + 4 <= n; i += 4) {
            s0 += samples[i];
            s1 += samples[i + 1];
            s2 += samples[i + 2];
            s3 += samples[i + 3];
        }
        for (; i < n; ++i)
            s0 += samples[i];
        double sum = (s0 + s1) + (s2 + s3);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * static_cast<int64_t>(sizeof(double)));
}

// The naive single-chain sum, for reference.
void PlainSumOneChain(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    ShowWholeCapture(n);
    const double* samples = Window->Record.SampleBuffer.Data();
    for (auto _ : state) {
        double sum = 0.0;
        for (uint32_t i = 0; i < n; ++i)
            sum += samples[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * static_cast<int64_t>(sizeof(double)));
}

void BuildTraceColumns(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    ShowWholeCapture(n);
    if (Window->View.ZoomLevel != 0 || Window->View.ZoomSpan() != n) {
        state.SkipWithError("the view is not at the whole capture");
        return;
    }
    for (auto _ : state) {
        Window->BuildTraceColumns();
        benchmark::DoNotOptimize(Window->Trace.ColumnMinY.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * static_cast<int64_t>(sizeof(double)));
}

void RedrawPlot(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    ShowWholeCapture(n);
    for (auto _ : state) {
        Window->RedrawPlot();
        benchmark::DoNotOptimize(Window->OffscreenImage.constBits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * n * static_cast<int64_t>(sizeof(double)));
}

// Two columns well inside the plot, a third and two thirds across.
std::pair<int32_t, int32_t> DragColumns()
{
    const krv31q::PlotGeometry& g = Window->Geometry;
    return {g.PlotRect.left + g.Columns() / 3, g.PlotRect.left + 2 * g.Columns() / 3};
}

// One tick as the drag timer runs it without the repaint: the view core moves
// the cursor index, MoveCursorDisplay erases and redraws the cursor.
void MoveCursorDisplay(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    ShowWholeCapture(n);
    CtestDlg& w = *Window;
    const auto [xa, xb] = DragColumns();
    bool toB = true;
    for (auto _ : state) {
        const krv31q::DragTickResult tick = krv31q::DragTick(w.Geometry, w.View, n, toB ? xb : xa);
        if (tick.action != krv31q::DragTickResult::Action::MoveCursor) {
            state.SkipWithError("the tick did not move the cursor inside the window");
            return;
        }
        w.MoveCursorDisplay(tick.OldX, tick.NewX);
        benchmark::ClobberMemory();
        toB = !toB;
    }
}

// The whole tick: the window's timer handler, then the events it queued
// (the window's repaint from the off-screen image, the readout labels).
void DragTimerTick(benchmark::State& state)
{
    const auto n = static_cast<uint32_t>(state.range(0));
    ShowWholeCapture(n);
    CtestDlg& w = *Window;
    const auto [xa, xb] = DragColumns();
    const int32_t y = w.Geometry.PlotRect.top + w.Geometry.PlotHeight() / 2;
    w.Dragging = true;
    bool toB = true;
    for (auto _ : state) {
        const uint32_t before = w.View.CursorIndex;
        w.DragPoint = QPoint(toB ? xb : xa, y);
        w.OnDragTimer();
        QApplication::processEvents();
        if (w.View.CursorIndex == before || w.View.WindowStart != 0) {
            state.SkipWithError("the tick did not move the cursor inside the window");
            break;
        }
        toB = !toB;
    }
    w.Dragging = false;
}

BENCHMARK(PlainSum)->Arg(FullCapture)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSumOneChain)->Arg(FullCapture)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildTraceColumns)->Arg(FullCapture)->Unit(benchmark::kMicrosecond);
BENCHMARK(RedrawPlot)->Arg(FullCapture)->Unit(benchmark::kMicrosecond);
BENCHMARK(MoveCursorDisplay)->Arg(ShortCapture)->Arg(MiddleCapture)->Arg(FullCapture)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragTimerTick)->Arg(ShortCapture)->Arg(FullCapture)->Unit(benchmark::kMicrosecond);

// The console table, then the ratios the goals are stated in. With repetitions
// the median is used, otherwise the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.str();
            // Aggregates are reported after the repetitions, so a median
            // replaces whatever single run was kept.
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    Seconds[name] = Times(run);
                    Medians[name] = true;
                }
            } else if (!Medians.count(name)) {
                Seconds[name] = Times(run);
            }
        }
    }

    void PrintRatios() const
    {
        const std::string full = std::to_string(FullCapture);
        const std::string shortN = std::to_string(ShortCapture);
        std::printf("\nRatios (real time and CPU time; on a shared machine the CPU time is the steadier):\n");
        Ratio("BuildTraceColumns / PlainSum (goal <= 3)", "BuildTraceColumns/" + full, "PlainSum/" + full);
        Ratio("BuildTraceColumns / PlainSumOneChain", "BuildTraceColumns/" + full, "PlainSumOneChain/" + full);
        Ratio("RedrawPlot / PlainSum", "RedrawPlot/" + full, "PlainSum/" + full);
        Ratio("RedrawPlot / BuildTraceColumns", "RedrawPlot/" + full, "BuildTraceColumns/" + full);
        Ratio("MoveCursorDisplay 2097152 / 10000 samples (goal ~1)", "MoveCursorDisplay/" + full,
              "MoveCursorDisplay/" + shortN);
        Ratio("DragTimerTick 2097152 / 10000 samples (goal ~1)", "DragTimerTick/" + full,
              "DragTimerTick/" + shortN);
    }

private:
    struct Figures {
        double Real;  // seconds per iteration
        double Cpu;
    };
    static Figures Times(const Run& run)
    {
        const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
        return {run.GetAdjustedRealTime() / perSecond, run.GetAdjustedCPUTime() / perSecond};
    }
    void Ratio(const char* label, const std::string& a, const std::string& b) const
    {
        const auto ia = Seconds.find(a);
        const auto ib = Seconds.find(b);
        if (ia == Seconds.end() || ib == Seconds.end() || ib->second.Real <= 0.0 || ib->second.Cpu <= 0.0)
            return;
        const Figures& x = ia->second;
        const Figures& y = ib->second;
        std::printf("%-52s real %6.2f (%9.1f / %9.1f us)  CPU %6.2f (%9.1f / %9.1f us)\n", label, x.Real / y.Real,
                    x.Real * 1e6, y.Real * 1e6, x.Cpu / y.Cpu, x.Cpu * 1e6, y.Cpu * 1e6);
    }

    std::map<std::string, Figures> Seconds;
    std::map<std::string, bool> Medians;
};

}  // namespace

int main(int argc, char** argv)
{
    // Set before the application exists: the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    krv31q::ui::UiHooks hooks;
    // No message box may wait for a click: a missing driver library is no
    // matter to the view.
    hooks.ShowMessage = [](QWidget*, const QString&, QMessageBox::Icon) {};
    auto window = std::make_unique<CtestDlg>(std::move(hooks));
    window->OnInitDialog();
    window->show();
    QApplication::processEvents();
    Window = window.get();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();

    Window = nullptr;
    window.reset();
    return 0;
}
