#pragma once
// Test hooks exported by the simulated recorder library beside the thirteen
// KRV31Q_ entry points. The viewer never calls them; tests bind them with dlsym.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Recorders currently open (handles not yet closed).
int32_t KRV31QSim_OpenHandleCount(void);
// Closes every recorder, clears call counters and the manual clock, and reads
// the KRV31Q_SIM_ environment variables again.
void KRV31QSim_Reset(void);
// Freezes the recorders' clock: from now on it moves only by KRV31QSim_AdvanceClock.
void KRV31QSim_UseManualClock(void);
// Moves the manual clock forward by that much simulated time (ignored on the real clock).
void KRV31QSim_AdvanceClock(int64_t simulatedNanoseconds);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
namespace krv31q::sim::hooks {
using OpenHandleCountFn = decltype(&KRV31QSim_OpenHandleCount);
using ResetFn = decltype(&KRV31QSim_Reset);
using UseManualClockFn = decltype(&KRV31QSim_UseManualClock);
using AdvanceClockFn = decltype(&KRV31QSim_AdvanceClock);
}  // namespace krv31q::sim::hooks
#endif
