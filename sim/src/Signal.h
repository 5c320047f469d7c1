#pragma once
#include "SimConfig.h"

#include <cstdint>

namespace krv31q::sim {

struct VoltRange {
    double Low;
    double High;
};

// The analog input: a deterministic function of the time since the start of
// the capture, plus noise keyed by the sample number, as the converter reads it.
class Signal {
public:
    explicit Signal(const SignalSettings& form);

    // The reading of sample `sample`, taken `timeNs` after the start.
    double ReadingAt(int64_t sample, double timeNs) const;
    // Bounds every reading taken between the two times (inclusive) can have;
    // lets the trigger search skip stretches that cannot cross a threshold.
    VoltRange ReadingBoundsBetween(double fromNs, double toNs) const;

private:
    double CleanAt(double timeNs) const;
    VoltRange CleanBoundsBetween(double fromNs, double toNs) const;

    SignalSettings Form;
};

}  // namespace krv31q::sim
