// Hooks for tests only; the viewer never calls them and they are not logged.
#include "Simulator.h"

#include <krv31q_sim_hooks.h>

#include <mutex>

using krv31q::sim::Simulator;
using krv31q::sim::TheSimulator;

extern "C" {

int32_t KRV31QSim_OpenHandleCount(void)
{
    Simulator& sim = TheSimulator();
    // Each hook holds the simulator mutex for its whole body, which Simulator requires of its
    // callers.
    std::lock_guard lock(sim.Mutex);
    sim.ConfigureOnce();
    return sim.OpenHandleCount();
}

void KRV31QSim_Reset(void)
{
    Simulator& sim = TheSimulator();
    std::lock_guard lock(sim.Mutex);
    // Reset configures by itself, so no ConfigureOnce is needed first.
    sim.Reset();
}

void KRV31QSim_UseManualClock(void)
{
    Simulator& sim = TheSimulator();
    std::lock_guard lock(sim.Mutex);
    sim.ConfigureOnce();
    // Configuring first matters: a later first Configure would call UseRealTime and undo the
    // manual clock.
    sim.UseManualClock();
}

void KRV31QSim_AdvanceClock(int64_t simulatedNanoseconds)
{
    Simulator& sim = TheSimulator();
    std::lock_guard lock(sim.Mutex);
    sim.ConfigureOnce();
    sim.AdvanceClock(simulatedNanoseconds);
}

}  // extern "C"
