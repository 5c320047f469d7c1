#pragma once
#include "SampleTiming.h"
#include "Signal.h"
#include "TriggerSearch.h"

#include <cstdint>
#include <optional>

namespace krv31q::sim {

struct CaptureStatus {
    bool Running;    // still writing
    bool Triggered;  // the trigger sample has been written
    bool Overflow;   // the ring has overwritten samples
    int32_t WriteCount;
};

// One capture from its start call on. Nothing runs in the background: every
// question works out from the elapsed time how far the recorder has got.
//
// Samples are numbered from 0 in the order taken; an address is that number
// less a base that stays 0 except in a very long wait for a trigger (below).
class Capture {
public:
    // Without trigger: writes addresses 0 to sampleCount - 1, then stops.
    static Capture Untriggered(double startNs, const SampleTiming& timing, const Signal& signal,
                               int32_t memorySize, int32_t sampleCount);
    // With trigger: writes into a ring of memorySize samples until the trigger
    // sample, then postTriggerCount samples from the trigger sample on.
    static Capture Triggered(double startNs, const SampleTiming& timing, const Signal& signal,
                             int32_t memorySize, int32_t postTriggerCount, const TriggerSearch& search);

    void Stop(double nowNs);
    CaptureStatus StatusAt(double nowNs);
    std::optional<int32_t> TriggerAddressAt(double nowNs);
    // False when any of the addresses is not written yet or already overwritten.
    bool Read(double nowNs, double* destination, int32_t address, int32_t count);

private:
    Capture(double startNs, const SampleTiming& timing, const Signal& signal, int32_t memorySize,
            int32_t count, std::optional<TriggerSearch> search);

    // Samples written by now; finds the trigger on the way.
    int64_t WrittenAt(double nowNs);
    int64_t AddressBase(int64_t written) const;

    double StartNs;
    SampleTiming Timing;
    Signal Input;
    int32_t MemorySize;
    int32_t Count;  // sample count without trigger, post-trigger count with one
    std::optional<TriggerSearch> Search;
    std::optional<int64_t> TriggerSample;
    int64_t TriggerBase = 0;
    std::optional<int64_t> StoppedAfter;  // samples written when Stop came
};

}  // namespace krv31q::sim
