#pragma once
// The capture held in memory and the run state shared with the worker threads.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace krv31q {

inline constexpr uint32_t SampleCapacity = 2097152;  // 2^21 samples, both models
inline constexpr int DeviceSerialCapacity = 127;

// The seven values that describe a capture; also the body of the waveform file header.
struct CaptureParameters {
    int32_t ClockFactor = 40;  // period in 50 ns units; -1 Edge-On, -2 Edge-Off
    uint32_t SampleCount = 10000;
    uint8_t TriggerType = 0;  // 0 None ... 6 Edge-Off
    double Threshold = 0.0;
    int32_t TriggerCount = 1;
    int32_t PreTriggerCount = 0;
    int32_t PostTriggerCount = 10000;

    bool operator==(const CaptureParameters&) const = default;
};

// Two fixed sample stores allocated once: the capture in memory and a spare
// that a file is read into, so that a failed read leaves the capture untouched.
class SampleStore {
public:
    SampleStore()
        : Active(new double[SampleCapacity]), Spare(new double[SampleCapacity])
    {
    }
    double* Data() { return Active.get(); }
    const double* Data() const { return Active.get(); }
    double* SpareData() { return Spare.get(); }
    // Makes the spare the capture in memory (after a successful read into it).
    void TakeSpare() { std::swap(Active, Spare); }

private:
    std::unique_ptr<double[]> Active;
    std::unique_ptr<double[]> Spare;
};

// Flags and counters with one writer and one poller each.
struct RunState {
    std::atomic<bool> Busy{false};
    std::atomic<bool> RunFinished{false};
    std::atomic<bool> MonitorFinished{false};
    std::atomic<int32_t> StopRequest{0};
    std::atomic<int32_t> PreSamplesRead{0};
    std::atomic<int32_t> PostSamplesRead{0};
    std::atomic<int32_t> PreReadoutDone{0};
    std::atomic<int32_t> TriggerOccurred{0};
};

struct CaptureRecord {
    std::array<int32_t, DeviceSerialCapacity> DeviceSerials{};
    SampleStore SampleBuffer;
    std::atomic<bool> CaptureValid{false};  // written by the capture thread, read by the mouse handlers
    CaptureParameters Parameters;
    int32_t UserClockFactor = 40;
    std::vector<int32_t> ColumnSampleMap;  // one entry per plot column
    RunState Run;
    std::string FileName;

    // The values the program starts with.
    void SetStartValues()
    {
        CaptureValid = false;
        Parameters = CaptureParameters{};
        UserClockFactor = 40;
        FileName.clear();
        Run.Busy = false;
    }
};

}  // namespace krv31q
