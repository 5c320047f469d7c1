/*
 * Simulates one recorder capture without storing samples: every public call first goes through
 * WrittenAt, which turns elapsed time into a count of samples written. That count is capped at the
 * stop point, at the sample count when there is no trigger, or at the trigger sample plus the
 * post-trigger count. On the way, WrittenAt drives the trigger search forward and keeps the
 * trigger sample once it is found. Addresses given to callers are sample numbers less a base that
 * keeps them within 32 bits. Read recomputes each requested sample from the signal at that
 * sample's time.
 */
#include "Capture.h"

#include <algorithm>
#include <utility>

namespace krv31q::sim {

namespace {

// Waiting for a trigger at 2 MHz passes 2^31 samples after 18 minutes. Past
// 2^30 written samples the addresses are moved down by whole ring lengths,
// so that the trigger address plus any post-trigger count stays a 32-bit value.
constexpr int64_t RebaseFrom = int64_t{1} << 30;

int64_t RebaseFor(int64_t written, int64_t memorySize)
{
    // The base is rounded down to whole ring lengths, so an address keeps its place in the ring.
    // For example, with memorySize 2,097,152 and written 2^30 + 5,000,000: 5,000,000 / 2,097,152 =
    // 2, so the base is 4,194,304.
    return written <= RebaseFrom ? 0 : (written - RebaseFrom) / memorySize * memorySize;
}

}  // namespace

Capture::Capture(double startNs, const SampleTiming& timing, const Signal& signal,
                 int32_t memorySize, int32_t count, std::optional<TriggerSearch> search)
    : StartNs(startNs), Timing(timing), Input(signal), MemorySize(memorySize), Count(count),
      Search(std::move(search))
{
}

Capture Capture::Untriggered(double startNs, const SampleTiming& timing, const Signal& signal,
                             int32_t memorySize, int32_t sampleCount)
{
    return Capture(startNs, timing, signal, memorySize, sampleCount, std::nullopt);
}

Capture Capture::Triggered(double startNs, const SampleTiming& timing, const Signal& signal,
                           int32_t memorySize, int32_t postTriggerCount, const TriggerSearch& search)
{
    return Capture(startNs, timing, signal, memorySize, postTriggerCount, search);
}

int64_t Capture::WrittenAt(double nowNs)
{
    int64_t written = Timing.CountAt(nowNs - StartNs);
    if (StoppedAfter)
        written = std::min(written, *StoppedAfter);
    if (!Search)
        return std::min<int64_t>(written, Count);
    // The search runs only until it finds the trigger. After that the base is frozen at the
    // trigger sample plus one, so the trigger address and the post-trigger addresses stop shifting
    // while writing goes on.
    if (!TriggerSample) {
        TriggerSample = Search->Advance(written);
        if (TriggerSample)
            TriggerBase = RebaseFor(*TriggerSample + 1, MemorySize);
    }
    if (TriggerSample)
        return std::min(written, *TriggerSample + Count);
    return written;
}

int64_t Capture::AddressBase(int64_t written) const
{
    return TriggerSample ? TriggerBase : RebaseFor(written, MemorySize);
}

void Capture::Stop(double nowNs)
{
    if (!StoppedAfter)
        StoppedAfter = WrittenAt(nowNs);
}

CaptureStatus Capture::StatusAt(double nowNs)
{
    const int64_t written = WrittenAt(nowNs);
    // While no trigger has been found, end is -1. Written never equals it, so the capture reports
    // running until the trigger comes or Stop is called.
    const int64_t end = !Search ? Count : TriggerSample ? *TriggerSample + Count : -1;
    CaptureStatus status{};
    status.Running = !StoppedAfter && written != end;
    status.Triggered = TriggerSample.has_value();
    status.Overflow = written > MemorySize;
    // The count is taken relative to the same base that Read adds back, so WriteCount is the next
    // address to be written.
    status.WriteCount = static_cast<int32_t>(written - AddressBase(written));
    return status;
}

std::optional<int32_t> Capture::TriggerAddressAt(double nowNs)
{
    // Called only for its side effect of advancing the trigger search up to now.
    WrittenAt(nowNs);
    if (!TriggerSample)
        return std::nullopt;
    return static_cast<int32_t>(*TriggerSample - TriggerBase);
}

bool Capture::Read(double nowNs, double* destination, int32_t address, int32_t count)
{
    const int64_t written = WrittenAt(nowNs);
    const int64_t first = address + AddressBase(written);
    // Rejects a range that starts before sample 0, reaches past what is written, or starts before
    // the oldest sample still in the ring. For example, with a ring of 1000 samples, 2500 written
    // and base 0, only addresses 1500 to 2499 can be read.
    if (first < 0 || first + count > written || first < written - MemorySize)
        return false;
    for (int64_t sample = first; sample < first + count; ++sample)
        *destination++ = Input.ReadingAt(sample, Timing.TimeOf(sample));
    return true;
}

}  // namespace krv31q::sim
