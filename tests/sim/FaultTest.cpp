// KRV31Q_SIM_FAULTS: injected result codes and unplugged recorders.
#include "SimFixture.h"

namespace krv31q::sim::test {
namespace {

using Faults = SimTest;

// Name@N=code fails only the Nth call of that name, and Name@N+=code fails every call from the Nth
// on. A name is accepted with or without the KRV31Q_ prefix.
TEST_F(Faults, OneCallOrEveryCallFromTheNthOnReturnsTheCode)
{
    ConfigureManual({{"KRV31Q_SIM_FAULTS", "GetStatus@2=5, KRV31Q_ReadMemory@3+=7"}});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 10, 1000), 0);
    AdvanceSeconds(0.01);
    uint8_t flag = 0;
    EXPECT_EQ(sim.GetStatus(handle, nullptr, &flag, nullptr, nullptr), 0);
    EXPECT_EQ(sim.GetStatus(handle, nullptr, &flag, nullptr, nullptr), 5);
    EXPECT_EQ(sim.GetStatus(handle, nullptr, &flag, nullptr, nullptr), 0);

    double value = 0;
    EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 0);
    EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 0);
    for (int call = 3; call <= 6; ++call)
        EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 7) << "call " << call;
}

// Codes outside the usual ones, such as -1 and 8, can be injected. The failed call leaves its
// output untouched and opens nothing, and since only call 1 fails, the next open works.
TEST_F(Faults, AnyCodeCanBeInjectedAndTheFailedCallDoesNothing)
{
    Configure({{"KRV31Q_SIM_FAULTS", "OpenBySerialNumber@1=-1,GetNumberOfDevices@1=8"}});
    int32_t count = 99;
    EXPECT_EQ(sim.GetNumberOfDevices(&count), 8);
    EXPECT_EQ(count, 99);
    uint8_t handle = 0;
    EXPECT_EQ(sim.OpenBySerialNumber(1001, &handle), -1);
    EXPECT_EQ(sim.OpenHandleCount(), 0);
    EXPECT_EQ(sim.OpenBySerialNumber(1001, &handle), 0);
    EXPECT_EQ(sim.OpenHandleCount(), 1);
}

// The call after Reset counts as the first again, so code 4 comes only on the second call after
// Reset.
TEST_F(Faults, ResetStartsTheCallCountsAgain)
{
    Configure({{"KRV31Q_SIM_FAULTS", "GetNumberOfDevices@2=4"}});
    int32_t count = 0;
    EXPECT_EQ(sim.GetNumberOfDevices(&count), 0);
    sim.Reset();
    EXPECT_EQ(sim.GetNumberOfDevices(&count), 0);
    EXPECT_EQ(sim.GetNumberOfDevices(&count), 4);
}

// unplug=serial@time makes a recorder disappear once the time has passed, counted from its first
// Start and not from when it was opened.
TEST_F(Faults, AnUnpluggedRecorderVanishesAfterTheGivenTimeFromItsFirstStart)
{
    ConfigureManual({{"KRV31Q_SIM_FAULTS", "unplug=1001@10ms"}});
    const uint8_t handle = OpenSerial(1001);
    AdvanceSeconds(1.0);  // not started yet: the time does not run
    ASSERT_EQ(sim.Start(handle, 0, 10, 100'000), 0);
    // Just short of 10 ms the recorder still answers; the AdvanceClock(1) call that follows
    // crosses the mark.
    AdvanceSeconds(0.01 - 1e-9);
    EXPECT_EQ(TriggerFlag(handle), 0);
    sim.AdvanceClock(1);

    uint8_t byte = 0;
    int32_t number = 0;
    double value = 0;
    // Once the recorder is unplugged, every call on its handle returns 5, Start included.
    EXPECT_EQ(sim.GetStatus(handle, nullptr, &byte, nullptr, nullptr), 5);
    EXPECT_EQ(sim.GetMemoryWriteCount(handle, &number), 5);
    EXPECT_EQ(sim.GetTriggerAddr(handle, &number), 5);
    EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 5);
    EXPECT_EQ(sim.GetDeviceType(handle, &byte), 5);
    EXPECT_EQ(sim.Stop(handle), 5);
    EXPECT_EQ(sim.Start(handle, 0, 10, 100), 5);

    // Gone from the list; the other recorder moves up.
    int32_t count = 0;
    ASSERT_EQ(sim.GetNumberOfDevices(&count), 0);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(sim.GetSerialNumber(0, &number), 0);
    EXPECT_EQ(number, 2001);
    uint8_t again = 0;
    EXPECT_EQ(sim.OpenBySerialNumber(1001, &again), 2);

    // Closing reports the failure but releases the handle.
    EXPECT_EQ(sim.Close(handle), 5);
    // Close returns 5, yet the handle is freed, and a second Close then gets 1.
    EXPECT_EQ(sim.OpenHandleCount(), 0);
    EXPECT_EQ(sim.Close(handle), 1);
}

}  // namespace
}  // namespace krv31q::sim::test
