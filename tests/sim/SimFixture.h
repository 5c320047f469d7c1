#pragma once
#include <krv31q_api.h>
#include <krv31q_sim_hooks.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace krv31q::sim::test {

// The built libKRV31Q.so, opened by path with dlopen and bound by name, as the viewer does.
struct SimLibrary {
    api::GetNumberOfDevicesFn GetNumberOfDevices;
    api::GetSerialNumberFn GetSerialNumber;
    api::OpenFn Open;
    api::OpenBySerialNumberFn OpenBySerialNumber;
    api::CloseFn Close;
    api::GetDeviceTypeFn GetDeviceType;
    api::StartFn Start;
    api::TriggerStartFn TriggerStart;
    api::StopFn Stop;
    api::GetStatusFn GetStatus;
    api::GetMemoryWriteCountFn GetMemoryWriteCount;
    api::GetTriggerAddrFn GetTriggerAddr;
    api::ReadMemoryFn ReadMemory;
    hooks::OpenHandleCountFn OpenHandleCount;
    hooks::ResetFn Reset;
    hooks::UseManualClockFn UseManualClock;
    hooks::AdvanceClockFn AdvanceClock;
};

// Loads the library once per process; fails the test when a name is missing.
const SimLibrary& Sim();
void* SimModule();

// One converter step, 10.24 V / 32768.
inline constexpr double Step = 10.24 / 32768.0;

using Variables = std::vector<std::pair<std::string, std::string>>;

// Each test states its KRV31Q_SIM_ variables; everything else is unset, and
// the library is reset before and after the test.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets exactly these variables and resets the library.
    void Configure(const Variables& variables);
    // As Configure, then freezes the recorders' clock at 0.
    void ConfigureManual(const Variables& variables);
    void AdvanceSeconds(double seconds);

    uint8_t OpenSerial(int32_t serial);
    int32_t WriteCount(uint8_t handle);
    uint8_t TriggerFlag(uint8_t handle);
    std::vector<double> Read(uint8_t handle, int32_t address, int32_t count);

    const SimLibrary& sim = Sim();
};

}  // namespace krv31q::sim::test
