#include "TriggerSearch.h"

#include <algorithm>

namespace krv31q::sim {

namespace {

// Stretch of samples whose bounds are checked at once before reading them one by one.
constexpr int64_t ScanBlock = 4096;

}  // namespace

TriggerSearch::TriggerSearch(const TriggerSpec& spec, const Signal& signal,
                             const SampleTiming& timing, double edgeInputHz)
    : Spec(spec), Input(signal), Timing(timing)
{
    switch (Spec.Kind) {
    case TriggerKind::LevelHigh:
        // An input already high at arming is the first occurrence, as if it had just risen.
        Wanted = Side::AtOrAbove;
        Previous = Side::Below;
        break;
    case TriggerKind::LevelLow:
        Wanted = Side::Below;
        Previous = Side::AtOrAbove;
        break;
    case TriggerKind::SlopeRising:
        // A slope needs a reading on the other side first.
        Wanted = Side::AtOrAbove;
        Previous = Side::Unknown;
        break;
    case TriggerKind::SlopeFalling:
        Wanted = Side::Below;
        Previous = Side::Unknown;
        break;
    case TriggerKind::EdgeOn:
    case TriggerKind::EdgeOff: {
        // The edges are known in advance: the Count-th one, then the first sample at or after it.
        const double periodNs = 1e9 / edgeInputHz;
        const double edge = Spec.Kind == TriggerKind::EdgeOn ? (Spec.Count - 0.5) * periodNs
                                                             : Spec.Count * periodNs;
        Found = Timing.FirstAtOrAfter(edge);
        Wanted = Previous = Side::Unknown;
        break;
    }
    }
}

std::optional<int64_t> TriggerSearch::Advance(int64_t written)
{
    if (!Found)
        Scan(written);
    if (Found && *Found < written)
        return Found;
    return std::nullopt;
}

bool TriggerSearch::Occurs(Side side)
{
    const bool occurred = side == Wanted && Previous != Wanted && Previous != Side::Unknown;
    Previous = side;
    return occurred && ++Seen == Spec.Count;
}

void TriggerSearch::Scan(int64_t written)
{
    while (Next < written) {
        const int64_t end = std::min(written, Next + ScanBlock);
        const VoltRange bounds = Input.ReadingBoundsBetween(Timing.TimeOf(Next), Timing.TimeOf(end - 1));
        if (bounds.High < Spec.Threshold || bounds.Low >= Spec.Threshold) {
            // The whole stretch is on one side: at most its first sample is an occurrence.
            const Side side = bounds.High < Spec.Threshold ? Side::Below : Side::AtOrAbove;
            if (Occurs(side)) {
                Found = Next;
                Next = end;
                return;
            }
            Next = end;
            continue;
        }
        for (; Next < end; ++Next) {
            const double reading = Input.ReadingAt(Next, Timing.TimeOf(Next));
            if (Occurs(reading >= Spec.Threshold ? Side::AtOrAbove : Side::Below)) {
                Found = Next++;
                return;
            }
        }
    }
}

}  // namespace krv31q::sim
