// Times captures in the real main window on the offscreen platform, against
// the simulated recorder in real time, pressing Start as the user does and
// waiting for the window's CaptureFinished (controls enabled again).
//
//   capture-timing [--timed-driver] latency [REPEATS] [--phases]
//       2 MHz, 2,097,152 samples, no trigger (1.048576 s of recording):
//       the time from the Start press to the finished capture shown.
//       --phases adds when each step of the run was first seen, from a
//       watcher thread polling the run's flags every 0.2 ms.
//   capture-timing [--timed-driver] cpu FACTOR COUNT [SECONDS]
//       captures of COUNT samples at clock factor FACTOR (period FACTOR x 50 ns),
//       started back to back until SECONDS (default: one capture) have
//       passed: wall time and the process's CPU time over the whole series.
//   capture-timing [--timed-driver] idle SECONDS
//       the window open and nothing running, for the baseline.
//
// --timed-driver loads the driver through libKRV31Q-timed.so, which forwards
// to the simulated recorder and adds up the CPU time spent inside the calls:
// the recorder library's share is then printed beside the viewer's own.
// Without it the window loads libKRV31Q.so beside the executable, as the
// viewer does.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <dlfcn.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/CtestDlg.h"

namespace {

using krv31q::ui::CtestDlg;
using Clock = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The timed driver's counter, or nothing when the window loads the plain library.
struct LibraryClock {
    double (*CpuSecondsInCalls)() = nullptr;
    int64_t (*Calls)() = nullptr;

    double Cpu() const { return CpuSecondsInCalls ? CpuSecondsInCalls() : 0.0; }
    int64_t Count() const { return Calls ? Calls() : 0; }
    bool Present() const { return CpuSecondsInCalls != nullptr; }
};

LibraryClock BindLibraryClock(const std::string& path)
{
    LibraryClock clock;
    // Already loaded by the window: this only finds it.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr) {
        std::fprintf(stderr, "the timed driver is not loaded: %s\n", dlerror());
        std::exit(1);
    }
    clock.CpuSecondsInCalls = reinterpret_cast<double (*)()>(dlsym(module, "KRV31QTimed_CpuSecondsInCalls"));
    clock.Calls = reinterpret_cast<int64_t (*)()>(dlsym(module, "KRV31QTimed_Calls"));
    if (!clock.CpuSecondsInCalls || !clock.Calls) {
        std::fprintf(stderr, "the timed driver lacks its counters\n");
        std::exit(1);
    }
    return clock;
}

// CPU and wall time at one moment.
struct Reading {
    Clock::time_point Wall;
    double Process;
    double UiThread;
    double Library;

    static Reading Now(const LibraryClock& library)
    {
        return {Clock::now(), CpuSeconds(CLOCK_PROCESS_CPUTIME_ID), CpuSeconds(CLOCK_THREAD_CPUTIME_ID),
                library.Cpu()};
    }
};

void PrintSpan(const char* label, const Reading& from, const Reading& to, const LibraryClock& library)
{
    const double wall = Seconds(to.Wall - from.Wall);
    const double process = to.Process - from.Process;
    const double ui = to.UiThread - from.UiThread;
    std::printf("%s: wall %.3f s, process CPU %.3f s = %.2f %% of one core", label, wall, process,
                100.0 * process / wall);
    std::printf(" (user-interface thread %.3f s = %.2f %%", ui, 100.0 * ui / wall);
    if (library.Present()) {
        const double inLibrary = to.Library - from.Library;
        const double own = process - inLibrary;
        std::printf("; recorder library %.3f s = %.2f %%; viewer without the library %.3f s = %.2f %%", inLibrary,
                    100.0 * inLibrary / wall, own, 100.0 * own / wall);
    }
    std::printf(")\n");
}

// When each step of one run became visible in the run state, in seconds from
// the Start press. The flags are the window's own; reading them does not
// change the run.
class PhaseWatcher {
public:
    PhaseWatcher(const krv31q::CaptureRecord& record, uint32_t count)
        : Record(record), Count(count), Start(Clock::now()), Thread([this] { Watch(); })
    {
    }
    ~PhaseWatcher()
    {
        Done = true;
        if (Thread.joinable())
            Thread.join();
    }
    void Print(double shown)
    {
        Done = true;
        if (Thread.joinable())
            Thread.join();
        std::printf("  phases: first samples read %.3f s, all read %.3f s, device run returned %.3f s,"
                    " monitor ended %.3f s, capture valid %.3f s, shown %.3f s\n",
                    FirstRead, AllRead, RunFinished, MonitorFinished, Valid, shown);
    }

private:
    void Watch()
    {
        const krv31q::RunState& run = Record.Run;
        // The counters and flags of the previous run stay until this run clears them.
        bool readCleared = false, runCleared = false, monitorCleared = false, validCleared = false;
        while (!Done) {
            const double t = Seconds(Clock::now() - Start);
            const int64_t read = int64_t{run.PreSamplesRead.load()} + run.PostSamplesRead.load();
            runCleared = runCleared || !run.RunFinished.load();
            // The run clears RunFinished before the counters: a count below
            // the whole after that is this run's.
            readCleared = readCleared || (runCleared && read < Count);
            if (FirstRead < 0 && readCleared && read > 0)
                FirstRead = t;
            if (AllRead < 0 && readCleared && read >= Count)
                AllRead = t;
            monitorCleared = monitorCleared || !run.MonitorFinished.load();
            validCleared = validCleared || !Record.CaptureValid.load();
            if (RunFinished < 0 && runCleared && run.RunFinished.load())
                RunFinished = t;
            if (MonitorFinished < 0 && monitorCleared && run.MonitorFinished.load())
                MonitorFinished = t;
            if (Valid < 0 && validCleared && Record.CaptureValid.load())
                Valid = t;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    const krv31q::CaptureRecord& Record;
    const int64_t Count;
    const Clock::time_point Start;
    std::atomic<bool> Done{false};
    double FirstRead = -1, AllRead = -1, RunFinished = -1, MonitorFinished = -1, Valid = -1;
    std::thread Thread;
};

class Bench {
public:
    explicit Bench(const std::string& driverPath)
    {
        krv31q::ui::UiHooks hooks;
        // A failure must end the run, not wait for a click.
        hooks.ShowMessage = [this](QWidget*, const QString& text, QMessageBox::Icon) {
            Failures.push_back(text.toStdString());
        };
        if (!driverPath.empty())
            hooks.RecorderDriverLibrary = driverPath;
        Window = std::make_unique<CtestDlg>(std::move(hooks));
        Window->OnInitDialog();
        Window->show();
        QApplication::processEvents();
        if (!Window->StartButton->isEnabled()) {
            std::fprintf(stderr, "Start is disabled: the driver library was not loaded%s%s\n",
                         Failures.empty() ? "" : ": ", Failures.empty() ? "" : Failures.back().c_str());
            std::exit(1);
        }
        // The first recorder, S/1001 by default: the KRV-31QS takes 2 MHz and 2,097,152 samples.
        Window->SearchButton->click();
        if (Window->DeviceList->count() == 0) {
            std::fprintf(stderr, "the search found no recorder\n");
            std::exit(1);
        }
        Window->DeviceList->setCurrentIndex(0);
    }

    void Settings(int32_t factor, uint32_t count)
    {
        Window->SelectClockFactor(factor);
        Window->SampleCountField->setText(QString::number(count));
        Factor = factor;
        Count = count;
    }

    // Presses Start and returns once the capture is shown; exits on a failure.
    void Capture(double limitSeconds)
    {
        QEventLoop loop;
        const auto connection = QObject::connect(Window.get(), &CtestDlg::CaptureFinished, &loop, &QEventLoop::quit);
        bool timedOut = false;
        QTimer::singleShot(static_cast<int>(limitSeconds * 1000.0), &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        Window->StartButton->click();
        loop.exec();
        QObject::disconnect(connection);
        if (timedOut) {
            std::fprintf(stderr, "no CaptureFinished within %.0f s\n", limitSeconds);
            std::exit(1);
        }
        const krv31q::CaptureParameters& p = Window->Record.Parameters;
        if (!Failures.empty() || !Window->Record.CaptureValid || p.ClockFactor != Factor || p.SampleCount != Count) {
            std::fprintf(stderr, "the capture failed or differs from the settings: factor %d count %u valid %d %s\n",
                         p.ClockFactor, p.SampleCount, Window->Record.CaptureValid.load(),
                         Failures.empty() ? "" : Failures.back().c_str());
            std::exit(1);
        }
    }

    double RecordingSeconds() const { return static_cast<double>(Factor) * 50e-9 * Count; }
    const krv31q::CaptureRecord& Record() const { return Window->Record; }
    uint32_t SampleCount() const { return Count; }

private:
    std::unique_ptr<CtestDlg> Window;
    std::vector<std::string> Failures;
    int32_t Factor = 40;
    uint32_t Count = 10000;
};

int Usage()
{
    std::fprintf(stderr,
                 "usage: capture-timing [--timed-driver] latency [REPEATS] [--phases]\n"
                 "       capture-timing [--timed-driver] cpu FACTOR COUNT [SECONDS]\n"
                 "       capture-timing [--timed-driver] idle SECONDS\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before the application exists: the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::vector<std::string> args(argv + 1, argv + argc);
    std::string driverPath;
    if (!args.empty() && args[0] == "--timed-driver") {
        driverPath = TIMED_DRIVER_PATH;
        args.erase(args.begin());
    }
    if (args.empty())
        return Usage();
    const std::string mode = args[0];

    const char* speed = std::getenv("KRV31Q_SIM_SPEED");
    const char* signal = std::getenv("KRV31Q_SIM_SIGNAL");
    std::printf("simulated recorder: speed %s, signal %s%s\n", speed ? speed : "1 (default)",
                signal ? signal : "default", driverPath.empty() ? "" : ", driver calls timed");

    Bench bench(driverPath);
    const LibraryClock library = driverPath.empty() ? LibraryClock{} : BindLibraryClock(driverPath);

    if (mode == "latency") {
        const bool phases = std::find(args.begin(), args.end(), "--phases") != args.end();
        if (phases)
            args.erase(std::find(args.begin(), args.end(), "--phases"));
        const int repeats = args.size() > 1 ? std::atoi(args[1].c_str()) : 3;
        bench.Settings(10, krv31q::SampleCapacity);
        std::printf("2 MHz, %u samples: %.6f s of recording\n", krv31q::SampleCapacity, bench.RecordingSeconds());
        double worst = 0.0;
        for (int i = 1; i <= repeats; ++i) {
            std::unique_ptr<PhaseWatcher> watcher;
            if (phases)
                watcher = std::make_unique<PhaseWatcher>(bench.Record(), bench.SampleCount());
            const Reading from = Reading::Now(library);
            bench.Capture(30.0);
            const Reading to = Reading::Now(library);
            const double wall = Seconds(to.Wall - from.Wall);
            if (watcher)
                watcher->Print(wall);
            worst = std::max(worst, wall);
            std::printf("run %d: Start to shown %.3f s (%.3f s after the recording's end)\n", i, wall,
                        wall - bench.RecordingSeconds());
            PrintSpan("  during the run", from, to, library);
        }
        std::printf("slowest Start to shown: %.3f s\n", worst);
        return 0;
    }
    if (mode == "cpu") {
        if (args.size() < 3)
            return Usage();
        const auto factor = static_cast<int32_t>(std::atol(args[1].c_str()));
        const auto count = static_cast<uint32_t>(std::atol(args[2].c_str()));
        const double seconds = args.size() > 3 ? std::atof(args[3].c_str()) : 0.0;
        bench.Settings(factor, count);
        std::printf("factor %d (%.6g Hz), %u samples: %.3f s of recording per capture\n", factor,
                    1.0 / (factor * 50e-9), count, bench.RecordingSeconds());
        const Reading from = Reading::Now(library);
        const int64_t callsBefore = library.Count();
        int captures = 0;
        do {
            bench.Capture(bench.RecordingSeconds() + 30.0);
            ++captures;
        } while (Seconds(Clock::now() - from.Wall) + bench.RecordingSeconds() <= seconds);
        const Reading to = Reading::Now(library);
        char label[64];
        std::snprintf(label, sizeof label, "%d capture%s", captures, captures == 1 ? "" : "s");
        PrintSpan(label, from, to, library);
        if (library.Present())
            std::printf("driver calls: %lld\n", static_cast<long long>(library.Count() - callsBefore));
        return 0;
    }
    if (mode == "idle") {
        const double seconds = args.size() > 1 ? std::atof(args[1].c_str()) : 10.0;
        const Reading from = Reading::Now(library);
        QEventLoop loop;
        QTimer::singleShot(static_cast<int>(seconds * 1000.0), &loop, &QEventLoop::quit);
        loop.exec();
        const Reading to = Reading::Now(library);
        PrintSpan("idle", from, to, library);
        return 0;
    }
    return Usage();
}
