#pragma once
// An in-process recorder driver that answers from a script: for the answers
// no working recorder gives, which the simulated recorder cannot produce.

#include <cstdint>
#include <string>
#include <vector>

#include "SimDriver.h"
#include "app/CaptureRecord.h"
#include "device/DriverLibrary.h"

namespace krv31q::test {

struct DriverScript {
    // Answers.
    int32_t TriggerAddress = 0;
    std::vector<int32_t> WriteCounts{0};  // one per call; the last one repeats

    // What the run under test is writing, to check each read against.
    const RunState* Run = nullptr;
    const double* Buffer = nullptr;

    // What happened.
    std::vector<std::string> Calls;  // entry point names without the prefix
    std::vector<LoggedRead> Reads;
    int OpenHandles = 0;
    int ReadsPastAnnounced = 0;    // beyond the trigger address or the last write count given
    int ReadsBehindCounters = 0;   // the progress counters were not where the read writes
    int64_t Announced = 0;
};

// Binds the entry points to `script` (one script at a time). Reads fill each
// sample with its address. After 2,000 calls every call fails, so that a run
// that would never end fails the test instead of hanging it.
DriverEntryPoints ScriptedDriver(DriverScript& script);

}  // namespace krv31q::test
