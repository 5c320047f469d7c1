#pragma once
// One capture on the recorder: open, start, wait for the trigger, read the
// samples into the sample buffer as they are written, stop and close.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/CaptureRecord.h"
#include "device/DriverLibrary.h"

namespace krv31q {

// The most samples one KRV31Q_ReadMemory call may move.
inline constexpr int32_t MaxReadBlock = 124000;
// How often the recorder is asked for its status and write count.
inline constexpr std::chrono::milliseconds DevicePollInterval{16};
// The result code reported when the recorder answers with values no working
// recorder gives (the counts do not fit together).
inline constexpr int32_t CommunicationErrorCode = 5;
// The result code reported for counts the sample buffer cannot hold.
inline constexpr int32_t InvalidParameterCode = 6;

// What a run asks of the recorder: the capture parameters less the sample count.
struct DeviceRunSettings {
    int32_t ClockFactor = 40;  // -1 Edge-On, -2 Edge-Off
    uint8_t TriggerType = 0;   // 0 none, 1 ... 6 the trigger kinds 0 ... 5
    double Threshold = 0.0;
    int32_t TriggerCount = 1;
    int32_t PreTriggerCount = 0;  // ignored without a trigger
    int32_t PostTriggerCount = 0;
};

DeviceRunSettings DeviceRunSettingsOf(const CaptureParameters& parameters);

// Clock source and factor given to the start call: the external edge clocks
// (-1 Edge-On, -2 Edge-Off) are sources 1 and 2 with factor 40; every other
// factor is the internal clock, source 0, with the factor as it is.
struct DeviceClock {
    uint8_t Source = 0;
    int32_t Factor = 40;
    bool operator==(const DeviceClock&) const = default;
};
DeviceClock DeviceClockFor(int32_t clockFactor);

// Runs one capture. serial: the recorder to open, or none for the library's
// choice (KRV31Q_Open). samples: the sample buffer, room for `capacity`
// values; pre-trigger samples go first, the post-trigger samples right behind.
//
// Progress goes to `run`: TriggerOccurred, PreSamplesRead, PreReadoutDone and
// PostSamplesRead, each count raised only after the samples it covers are
// stored. StopRequest is checked between the steps; a stop ends the run
// normally (true) with the samples read so far.
//
// Returns false with the driver's message when the open or the start fails
// (a failed start closes the recorder), or when any later call fails (the
// recorder is stopped and closed first). Values from the recorder that cannot
// be right - a negative trigger address or write count, a write count that
// goes backwards or stays short of the trigger address - end the run the same
// way with the communication error's message; counts the buffer cannot hold
// end it with the invalid-parameter message before the recorder is opened.
bool RunDevice(const DriverEntryPoints& driver, std::optional<int32_t> serial, double* samples,
               uint32_t capacity, const DeviceRunSettings& settings, RunState& run, std::string& message);

}  // namespace krv31q
