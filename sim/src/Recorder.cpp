/*
 * Holds one recorder's model limits, open handle and current capture. Start builds the capture
 * from the shared inputs, and the unplug delay counts from the first start.
 */
#include "Recorder.h"

#include <cmath>

namespace krv31q::sim {

Recorder::Recorder(const RecorderEntry& entry, std::optional<double> unplugAfterNs)
    : Entry(entry), Limits(LimitsOf(entry.Type)), UnplugAfterNs(unplugAfterNs)
{
}

bool Recorder::IsUnpluggedAt(double nowNs) const
{
    // False before the first start or when no unplug applies. Example: a first start at 1e9 ns
    // with UnplugAfterNs 5e8 reads as unplugged from 1.5e9 ns on.
    return UnplugAfterNs && FirstStartNs && nowNs - *FirstStartNs >= *UnplugAfterNs;
}

bool Recorder::Accepts(const CaptureSettings& settings) const
{
    if (settings.ClockSource > MaxClockSource || settings.ClockFactor < Limits.MinClockFactor
        || settings.ClockFactor > MaxClockFactor || settings.Count < 1
        || settings.Count > Limits.MemorySize)
        return false;
    if (!settings.Trigger)
        return true;
    const TriggerSettings& trigger = *settings.Trigger;
    if (static_cast<uint8_t>(trigger.Kind) > MaxTriggerKind || trigger.Count < 1
        || trigger.Count > MaxTriggerCount)
        return false;
    // Edge triggers ignore the threshold, so only the other kinds need a finite one.
    const bool edge = trigger.Kind == TriggerKind::EdgeOn || trigger.Kind == TriggerKind::EdgeOff;
    return edge || std::isfinite(trigger.Threshold);
}

void Recorder::Start(const CaptureSettings& settings, const Inputs& inputs, double nowNs)
{
    // Set only once, so later starts do not move the unplug time back.
    if (!FirstStartNs)
        FirstStartNs = nowNs;
    const SampleTiming timing = TimingFor(settings.ClockSource, settings.ClockFactor, inputs.ExternalClockHz);
    if (!settings.Trigger) {
        Current = Capture::Untriggered(nowNs, timing, inputs.Analog, Limits.MemorySize, settings.Count);
        return;
    }
    const TriggerSearch search(*settings.Trigger, inputs.Analog, timing, inputs.EdgeInputHz);
    Current = Capture::Triggered(nowNs, timing, inputs.Analog, Limits.MemorySize, settings.Count, search);
}

void Recorder::Release()
{
    // Dropping the capture along with the handle means a reopened recorder starts with no capture.
    Handle.reset();
    Current.reset();
}

}  // namespace krv31q::sim
