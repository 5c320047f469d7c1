// Runs one capture from the simulated recorder library the way the viewer
// does (dlopen by path, poll every 16 ms, read in blocks of up to 124,000
// samples) and prints the wall time and the CPU time it cost.
//
//   sim-capture-cost [library] [plain|triggered|waiting] [seconds for waiting]
//
// plain:     no trigger, 2,097,152 samples at 2 MHz (1.05 s of capture)
// triggered: Slope-Rising at 0 V on the default 1 kHz sine, 700th crossing
//            (about 0.6 s after the start, so the ring is full), 1,048,576 pre-
//            and 1,048,576 post-trigger samples at 2 MHz
// waiting:   armed at 2 MHz for a trigger count that takes 65 s to reach, so
//            the recorder scans every sample for the given seconds (default 5)
#include <krv31q_api.h>

#include <dlfcn.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Entry {
    krv31q::api::OpenFn Open;
    krv31q::api::CloseFn Close;
    krv31q::api::StartFn Start;
    krv31q::api::TriggerStartFn TriggerStart;
    krv31q::api::StopFn Stop;
    krv31q::api::GetStatusFn GetStatus;
    krv31q::api::GetMemoryWriteCountFn GetMemoryWriteCount;
    krv31q::api::GetTriggerAddrFn GetTriggerAddr;
    krv31q::api::ReadMemoryFn ReadMemory;
};

constexpr int32_t FullMemory = 2'097'152;
constexpr int32_t MaxRead = 124'000;
constexpr auto Poll = std::chrono::milliseconds(16);

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& v) { return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// CPU time spent inside the library's calls, summed.
double libraryCpu = 0.0;
int calls = 0;

template <typename Fn, typename... Args>
int32_t Call(Fn fn, Args... args)
{
    const double before = ThreadCpuSeconds();
    const int32_t code = fn(args...);
    libraryCpu += ThreadCpuSeconds() - before;
    ++calls;
    if (code != 0) {
        std::fprintf(stderr, "a driver call returned %d\n", code);
        std::exit(1);
    }
    return code;
}

// Reads `count` samples from `address` on as they are written.
void ReadAsWritten(const Entry& e, uint8_t handle, std::vector<double>& buffer, int32_t address,
                   int32_t count)
{
    int32_t read = 0;
    while (read < count) {
        int32_t written = 0;
        Call(e.GetMemoryWriteCount, handle, &written);
        for (int32_t n; read < count && address + read < written; read += n) {
            n = std::min({written - address - read, count - read, MaxRead});
            Call(e.ReadMemory, handle, buffer.data() + read, address + read, n);
        }
        if (read < count)
            std::this_thread::sleep_for(Poll);
    }
}

void WaitForTrigger(const Entry& e, uint8_t handle, double giveUpSeconds)
{
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        uint8_t flag = 0;
        Call(e.GetStatus, handle, nullptr, &flag, nullptr, nullptr);
        if (flag)
            return;
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= giveUpSeconds)
            return;
        std::this_thread::sleep_for(Poll);
    }
}

template <typename Fn>
void Bind(void* module, const char* name, Fn& slot)
{
    slot = reinterpret_cast<Fn>(dlsym(module, name));
    if (!slot) {
        std::fprintf(stderr, "%s missing\n", name);
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string library = argc > 1 ? argv[1] : SIM_LIBRARY_PATH;
    const std::string mode = argc > 2 ? argv[2] : "plain";
    const double waitSeconds = argc > 3 ? std::atof(argv[3]) : 5.0;
    void* module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    Entry e{};
    Bind(module, "KRV31Q_Open", e.Open);
    Bind(module, "KRV31Q_Close", e.Close);
    Bind(module, "KRV31Q_Start", e.Start);
    Bind(module, "KRV31Q_TriggerStart", e.TriggerStart);
    Bind(module, "KRV31Q_Stop", e.Stop);
    Bind(module, "KRV31Q_GetStatus", e.GetStatus);
    Bind(module, "KRV31Q_GetMemoryWriteCount", e.GetMemoryWriteCount);
    Bind(module, "KRV31Q_GetTriggerAddr", e.GetTriggerAddr);
    Bind(module, "KRV31Q_ReadMemory", e.ReadMemory);

    std::vector<double> buffer(FullMemory);
    uint8_t handle = 0;
    Call(e.Open, &handle);
    const double processBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    int32_t samples = 0;
    if (mode == "plain") {
        Call(e.Start, handle, uint8_t{0}, 10, FullMemory);
        ReadAsWritten(e, handle, buffer, 0, FullMemory);
        samples = FullMemory;
    } else if (mode == "triggered") {
        const int32_t half = FullMemory / 2;
        Call(e.TriggerStart, handle, uint8_t{0}, 10, half, uint8_t{2}, 0.0, 700);
        WaitForTrigger(e, handle, 1e9);
        int32_t trigger = 0;
        Call(e.GetTriggerAddr, handle, &trigger);
        const int32_t pre = std::min(trigger, half);
        ReadAsWritten(e, handle, buffer, trigger - pre, pre);
        ReadAsWritten(e, handle, buffer, trigger, half);
        samples = pre + half;
    } else if (mode == "waiting") {
        Call(e.TriggerStart, handle, uint8_t{0}, 10, 1000, uint8_t{2}, 0.0, 65'536);
        WaitForTrigger(e, handle, waitSeconds);
        int32_t written = 0;
        Call(e.GetMemoryWriteCount, handle, &written);
        samples = written;
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
        return 1;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double process = ProcessCpuSeconds() - processBefore;
    Call(e.Stop, handle);
    Call(e.Close, handle);
    dlclose(module);

    std::printf("mode %s: %d samples at 2 MHz\n", mode.c_str(), samples);
    std::printf("  wall time            %8.3f s\n", wall);
    std::printf("  process CPU          %8.3f s  (%.1f %% of the wall time)\n", process, 100.0 * process / wall);
    std::printf("  CPU inside the calls %8.3f s  (%.1f %% of the wall time, %d calls)\n", libraryCpu,
                100.0 * libraryCpu / wall, calls);
    return 0;
}
