#pragma once
#include "CallLog.h"
#include "DeviceClock.h"
#include "FaultPlan.h"
#include "Recorder.h"
#include "SimConfig.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace krv31q::sim {

struct RecorderStatus {
    bool Running;
    bool Triggered;
    bool Overflow;
};

// The recorders attached and the open handles. Each operation returns a result
// code and writes its outputs only on success. The caller holds Mutex.
class Simulator {
public:
    std::mutex Mutex;
    FaultPlan Faults;
    CallLog Log;

    // Reads the environment on first use; Reset reads it again.
    void ConfigureOnce();
    void Reset();

    int32_t GetNumberOfDevices(int32_t& count);
    int32_t GetSerialNumber(int32_t index, int32_t& serial);
    int32_t Open(uint8_t& handle);
    int32_t OpenBySerialNumber(int32_t serial, uint8_t& handle);
    int32_t Close(uint8_t handle);
    int32_t GetDeviceType(uint8_t handle, uint8_t& type);
    int32_t Start(uint8_t handle, const CaptureSettings& settings);
    int32_t Stop(uint8_t handle);
    int32_t GetStatus(uint8_t handle, RecorderStatus& status);
    int32_t GetMemoryWriteCount(uint8_t handle, int32_t& count);
    int32_t GetTriggerAddr(uint8_t handle, int32_t& address);
    int32_t ReadMemory(uint8_t handle, double* destination, int32_t address, int32_t count);

    int32_t OpenHandleCount() const;
    void UseManualClock();
    void AdvanceClock(int64_t nanoseconds);

private:
    void Configure();
    // The recorder open under `handle`; null with code 1 (unknown handle) or 5 (unplugged).
    Recorder* Find(uint8_t handle, double nowNs, int32_t& code);
    int32_t OpenRecorder(std::size_t index, uint8_t& handle);
    std::vector<std::size_t> AttachedAt(double nowNs) const;

    bool Configured = false;
    DeviceClock Clock;
    std::optional<Inputs> Environment;
    std::vector<Recorder> Recorders;
    std::array<int, 256> HandleOwner{};  // recorder index + 1, 0 for a free handle
    uint8_t NextHandle = 1;
};

// The one instance behind the entry points.
Simulator& TheSimulator();

}  // namespace krv31q::sim
