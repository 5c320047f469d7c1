// A driver library that forwards every entry point to the simulated recorder
// library and adds up the CPU time spent inside the calls, so that
// capture-timing can tell the recorder library's share of the process's CPU
// time from the viewer's own. The viewer loads it by path like any driver.
//
// Cost per call: two reads of the calling thread's CPU clock.
#include <krv31q_api.h>

#include <dlfcn.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<int64_t> NanosecondsInCalls{0};
std::atomic<int64_t> Calls{0};

int64_t ThreadCpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

void* Library()
{
    // Bound once, on the first call; the viewer's calls are serialised per
    // thread, and a second dlopen of the same path returns the same module.
    static void* const module = [] {
        void* m = dlopen(SIM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (m == nullptr) {
            std::fprintf(stderr, "timed driver: %s\n", dlerror());
            std::abort();
        }
        return m;
    }();
    return module;
}

template <typename Fn>
Fn Bind(const char* name)
{
    auto fn = reinterpret_cast<Fn>(dlsym(Library(), name));
    if (fn == nullptr) {
        std::fprintf(stderr, "timed driver: %s missing\n", name);
        std::abort();
    }
    return fn;
}

template <typename Fn, typename... Args>
int32_t Timed(Fn fn, Args... args)
{
    const int64_t before = ThreadCpuNanoseconds();
    const int32_t code = fn(args...);
    NanosecondsInCalls += ThreadCpuNanoseconds() - before;
    ++Calls;
    return code;
}

}  // namespace

extern "C" {

int32_t KRV31Q_GetNumberOfDevices(int32_t* count)
{
    static const auto fn = Bind<krv31q::api::GetNumberOfDevicesFn>("KRV31Q_GetNumberOfDevices");
    return Timed(fn, count);
}
int32_t KRV31Q_GetSerialNumber(int32_t index, int32_t* serial)
{
    static const auto fn = Bind<krv31q::api::GetSerialNumberFn>("KRV31Q_GetSerialNumber");
    return Timed(fn, index, serial);
}
int32_t KRV31Q_Open(uint8_t* handle)
{
    static const auto fn = Bind<krv31q::api::OpenFn>("KRV31Q_Open");
    return Timed(fn, handle);
}
int32_t KRV31Q_OpenBySerialNumber(int32_t serial, uint8_t* handle)
{
    static const auto fn = Bind<krv31q::api::OpenBySerialNumberFn>("KRV31Q_OpenBySerialNumber");
    return Timed(fn, serial, handle);
}
int32_t KRV31Q_Close(uint8_t handle)
{
    static const auto fn = Bind<krv31q::api::CloseFn>("KRV31Q_Close");
    return Timed(fn, handle);
}
int32_t KRV31Q_GetDeviceType(uint8_t handle, uint8_t* type)
{
    static const auto fn = Bind<krv31q::api::GetDeviceTypeFn>("KRV31Q_GetDeviceType");
    return Timed(fn, handle, type);
}
int32_t KRV31Q_Start(uint8_t handle, uint8_t clockSource, int32_t clockFactor, int32_t sampleCount)
{
    static const auto fn = Bind<krv31q::api::StartFn>("KRV31Q_Start");
    return Timed(fn, handle, clockSource, clockFactor, sampleCount);
}
int32_t KRV31Q_TriggerStart(uint8_t handle, uint8_t clockSource, int32_t clockFactor, int32_t postTriggerCount,
                            uint8_t triggerKind, double threshold, int32_t triggerCount)
{
    static const auto fn = Bind<krv31q::api::TriggerStartFn>("KRV31Q_TriggerStart");
    return Timed(fn, handle, clockSource, clockFactor, postTriggerCount, triggerKind, threshold, triggerCount);
}
int32_t KRV31Q_Stop(uint8_t handle)
{
    static const auto fn = Bind<krv31q::api::StopFn>("KRV31Q_Stop");
    return Timed(fn, handle);
}
int32_t KRV31Q_GetStatus(uint8_t handle, uint8_t* running, uint8_t* triggerFlag, uint8_t* overflow, uint8_t* error)
{
    static const auto fn = Bind<krv31q::api::GetStatusFn>("KRV31Q_GetStatus");
    return Timed(fn, handle, running, triggerFlag, overflow, error);
}
int32_t KRV31Q_GetMemoryWriteCount(uint8_t handle, int32_t* count)
{
    static const auto fn = Bind<krv31q::api::GetMemoryWriteCountFn>("KRV31Q_GetMemoryWriteCount");
    return Timed(fn, handle, count);
}
int32_t KRV31Q_GetTriggerAddr(uint8_t handle, int32_t* address)
{
    static const auto fn = Bind<krv31q::api::GetTriggerAddrFn>("KRV31Q_GetTriggerAddr");
    return Timed(fn, handle, address);
}
int32_t KRV31Q_ReadMemory(uint8_t handle, double* destination, int32_t startAddress, int32_t count)
{
    static const auto fn = Bind<krv31q::api::ReadMemoryFn>("KRV31Q_ReadMemory");
    return Timed(fn, handle, destination, startAddress, count);
}

// CPU seconds spent inside the forwarded calls so far, all threads, and their number.
double KRV31QTimed_CpuSecondsInCalls(void)
{
    return static_cast<double>(NanosecondsInCalls.load()) * 1e-9;
}
int64_t KRV31QTimed_Calls(void)
{
    return Calls.load();
}

}  // extern "C"
