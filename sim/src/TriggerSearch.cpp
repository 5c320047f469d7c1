#include "TriggerSearch.h"

#include <algorithm>

namespace krv31q::sim {

namespace {

// Stretches this short are read sample by sample once their bounds leave the side open.
constexpr int64_t ScanBlock = 4096;

}  // namespace

TriggerSearch::TriggerSearch(const TriggerSettings& trigger, const Signal& signal,
                             const SampleTiming& timing, double edgeInputHz)
    : Trigger(trigger), Input(signal), Timing(timing)
{
    switch (Trigger.Kind) {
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
        const double edge = Trigger.Kind == TriggerKind::EdgeOn ? (Trigger.Count - 0.5) * periodNs
                                                             : Trigger.Count * periodNs;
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
    return occurred && ++Seen == Trigger.Count;
}

std::optional<TriggerSearch::Side> TriggerSearch::SideOfStretch(int64_t first, int64_t end) const
{
    const VoltRange bounds = Input.ReadingBoundsBetween(Timing.TimeOf(first), Timing.TimeOf(end - 1));
    if (bounds.High < Trigger.Threshold)
        return Side::Below;
    if (bounds.Low >= Trigger.Threshold)
        return Side::AtOrAbove;
    return std::nullopt;
}

void TriggerSearch::Scan(int64_t written)
{
    while (Next < written) {
        // The longest stretch from here that lies wholly on one side, halving
        // down to a block; a far-off step or an unreachable threshold costs a
        // few bound checks however many samples it spans.
        int64_t span = written - Next;
        std::optional<Side> side = SideOfStretch(Next, Next + span);
        while (!side && span > ScanBlock) {
            span = (span + 1) / 2;
            side = SideOfStretch(Next, Next + span);
        }
        if (side) {
            // At most the first sample of the stretch is an occurrence.
            const bool found = Occurs(*side);
            if (found)
                Found = Next;
            Next += span;
            if (found)
                return;
            continue;
        }
        for (const int64_t end = Next + span; Next < end; ++Next) {
            const double reading = Input.ReadingAt(Next, Timing.TimeOf(Next));
            if (Occurs(reading >= Trigger.Threshold ? Side::AtOrAbove : Side::Below)) {
                Found = Next++;
                return;
            }
        }
    }
}

}  // namespace krv31q::sim
