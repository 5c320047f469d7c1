#pragma once
#include "Capture.h"
#include "ModelLimits.h"
#include "SimConfig.h"
#include "Signal.h"
#include "TriggerSearch.h"

#include <cstdint>
#include <optional>

namespace krv31q::sim {

// What a start call asks for; Trigger is empty for KRV31Q_Start.
struct CaptureSettings {
    uint8_t ClockSource;
    int32_t ClockFactor;
    int32_t Count;  // sample count, or post-trigger count with a trigger
    std::optional<TriggerSettings> Trigger;
};

// What every capture of every recorder sees on its inputs.
struct Inputs {
    Signal Analog;
    double EdgeInputHz;
    double ExternalClockHz;
};

// One simulated recorder: its model, whether it is open, its capture, and
// whether it has been unplugged.
class Recorder {
public:
    Recorder(const RecorderEntry& entry, std::optional<double> unplugAfterNs);

    RecorderEntry Entry;
    ModelLimits Limits;
    std::optional<uint8_t> Handle;  // set while open
    std::optional<Capture> Current;

    bool IsUnpluggedAt(double nowNs) const;
    // Whether the model can take these settings (else the start returns 6).
    bool Accepts(const CaptureSettings& settings) const;
    // Replaces any capture by a new one starting now.
    void Start(const CaptureSettings& settings, const Inputs& inputs, double nowNs);
    void Release();

private:
    std::optional<double> UnplugAfterNs;
    std::optional<double> FirstStartNs;
};

}  // namespace krv31q::sim
