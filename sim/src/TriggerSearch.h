#pragma once
#include "SampleTiming.h"
#include "Signal.h"

#include <cstdint>
#include <optional>

namespace krv31q::sim {

enum class TriggerKind : uint8_t { LevelHigh, LevelLow, SlopeRising, SlopeFalling, EdgeOn, EdgeOff };
inline constexpr uint8_t MaxTriggerKind = 5;

struct TriggerSettings {
    TriggerKind Kind;
    double Threshold;  // volts; not used by the edge kinds
    int32_t Count;     // occurrences needed, 1 or more
};

// Finds the trigger sample of one capture. The analog kinds scan the readings
// from the arming point (sample 0) on, as far as the samples written so far,
// and remember where they got to; the edge kinds know their sample at once.
class TriggerSearch {
public:
    // edgeInputHz: the frequency of the edge input, a square wave that is low in
    // the first half of each period (rising edges at (k + 1/2) / f, falling at k / f, k >= 1).
    TriggerSearch(const TriggerSettings& trigger, const Signal& signal, const SampleTiming& timing,
                  double edgeInputHz);

    // The trigger sample if it is among the first `written` samples.
    std::optional<int64_t> Advance(int64_t written);

private:
    enum class Side { Unknown, Below, AtOrAbove };

    void Scan(int64_t written);
    // The side every reading of samples [first, end) is on, if the signal's bounds tell.
    std::optional<Side> SideOfStretch(int64_t first, int64_t end) const;
    // Counts an occurrence when the reading moves onto the wanted side; true once enough were seen.
    bool Occurs(Side side);

    TriggerSettings Trigger;
    Signal Input;
    SampleTiming Timing;
    Side Wanted;
    Side Previous;
    int32_t Seen = 0;
    int64_t Next = 0;  // first sample not scanned yet
    std::optional<int64_t> Found;
};

}  // namespace krv31q::sim
