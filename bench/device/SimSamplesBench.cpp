// Per-sample cost of the simulated recorder's two sample paths, through
// dlopen as the viewer uses it: computing readings for KRV31Q_ReadMemory, and
// scanning the signal for a trigger. Runs on the library's manual clock.
#include <krv31q_api.h>
#include <krv31q_sim_hooks.h>

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <vector>

namespace {

struct Sim {
    krv31q::api::OpenBySerialNumberFn OpenBySerialNumber;
    krv31q::api::StartFn Start;
    krv31q::api::TriggerStartFn TriggerStart;
    krv31q::api::GetStatusFn GetStatus;
    krv31q::api::ReadMemoryFn ReadMemory;
    krv31q::sim::hooks::ResetFn Reset;
    krv31q::sim::hooks::UseManualClockFn UseManualClock;
    krv31q::sim::hooks::AdvanceClockFn AdvanceClock;
};

const Sim& Library()
{
    static const Sim sim = [] {
        void* module = dlopen(SIM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!module)
            std::abort();
        auto bind = [&](const char* name) {
            void* symbol = dlsym(module, name);
            if (!symbol)
                std::abort();
            return symbol;
        };
        Sim s{};
        s.OpenBySerialNumber = reinterpret_cast<krv31q::api::OpenBySerialNumberFn>(bind("KRV31Q_OpenBySerialNumber"));
        s.Start = reinterpret_cast<krv31q::api::StartFn>(bind("KRV31Q_Start"));
        s.TriggerStart = reinterpret_cast<krv31q::api::TriggerStartFn>(bind("KRV31Q_TriggerStart"));
        s.GetStatus = reinterpret_cast<krv31q::api::GetStatusFn>(bind("KRV31Q_GetStatus"));
        s.ReadMemory = reinterpret_cast<krv31q::api::ReadMemoryFn>(bind("KRV31Q_ReadMemory"));
        s.Reset = reinterpret_cast<krv31q::sim::hooks::ResetFn>(bind("KRV31QSim_Reset"));
        s.UseManualClock = reinterpret_cast<krv31q::sim::hooks::UseManualClockFn>(bind("KRV31QSim_UseManualClock"));
        s.AdvanceClock = reinterpret_cast<krv31q::sim::hooks::AdvanceClockFn>(bind("KRV31QSim_AdvanceClock"));
        return s;
    }();
    return sim;
}

// One 124,000-sample block of the default noisy sine, the viewer's largest read.
void BM_ReadBlock(benchmark::State& state)
{
    const Sim& sim = Library();
    sim.Reset();
    sim.UseManualClock();
    uint8_t handle = 0;
    sim.OpenBySerialNumber(1001, &handle);
    sim.Start(handle, 0, 10, 2'097'152);
    sim.AdvanceClock(2'000'000'000);
    std::vector<double> block(124'000);
    int32_t address = 0;
    for (auto _ : state) {
        if (sim.ReadMemory(handle, block.data(), address, 124'000) != 0)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(block.data());
        address = (address + 124'000) % (2'097'152 - 124'000);
    }
    state.SetItemsProcessed(state.iterations() * 124'000);
}
BENCHMARK(BM_ReadBlock)->Unit(benchmark::kMicrosecond);

// Scanning 1 ms at 2 MHz (2,000 samples) of the default sine for a trigger
// that needs far more crossings than that: every sample is looked at.
void BM_TriggerScan(benchmark::State& state)
{
    const Sim& sim = Library();
    sim.Reset();
    sim.UseManualClock();
    uint8_t handle = 0;
    sim.OpenBySerialNumber(1001, &handle);
    sim.TriggerStart(handle, 0, 10, 1000, 2, 0.0, 65'536);
    for (auto _ : state) {
        sim.AdvanceClock(1'000'000);
        uint8_t flag = 0;
        sim.GetStatus(handle, nullptr, &flag, nullptr, nullptr);
        benchmark::DoNotOptimize(flag);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TriggerScan)->Unit(benchmark::kMicrosecond)->Iterations(20'000);

}  // namespace
