// Which recorders are attached, how they are opened, and what an unknown or
// closed handle gets.
#include "SimFixture.h"

#include <dlfcn.h>

#include <set>

namespace krv31q::sim::test {
namespace {

class Enumeration : public SimTest {
protected:
    // Count starts at -1 so that a failing GetNumberOfDevices leaves the loop with nothing to do.
    std::vector<int32_t> Serials()
    {
        int32_t count = -1;
        EXPECT_EQ(sim.GetNumberOfDevices(&count), 0);
        std::vector<int32_t> serials;
        for (int32_t i = 0; i < count; ++i) {
            int32_t serial = 0;
            EXPECT_EQ(sim.GetSerialNumber(i, &serial), 0);
            serials.push_back(serial);
        }
        return serials;
    }

    uint8_t TypeOf(uint8_t handle)
    {
        // 0xEE cannot pass for type 0, 1 or 2 if GetDeviceType leaves the output untouched.
        uint8_t type = 0xEE;
        EXPECT_EQ(sim.GetDeviceType(handle, &type), 0);
        return type;
    }
};

TEST_F(Enumeration, WithoutTheVariableOneSModel1001AndOneTModel2001AreAttached)
{
    EXPECT_EQ(Serials(), (std::vector<int32_t>{1001, 2001}));
    EXPECT_EQ(TypeOf(OpenSerial(1001)), 0);
    EXPECT_EQ(TypeOf(OpenSerial(2001)), 1);
}

TEST_F(Enumeration, TheListSetsOrderModelsAndSerials)
{
    // The list may have spaces after commas, and a lower-case t counts as T. A digit gives that
    // number as the type, and the serial may be negative.
    Configure({{"KRV31Q_SIM_DEVICES", "S:10, T:7,2:5,t:-3"}});
    EXPECT_EQ(Serials(), (std::vector<int32_t>{10, 7, 5, -3}));
    EXPECT_EQ(TypeOf(OpenSerial(10)), 0);
    EXPECT_EQ(TypeOf(OpenSerial(7)), 1);
    EXPECT_EQ(TypeOf(OpenSerial(5)), 2);
    EXPECT_EQ(TypeOf(OpenSerial(-3)), 1);
}

TEST_F(Enumeration, AnEmptyListMeansNoRecorderAttached)
{
    Configure({{"KRV31Q_SIM_DEVICES", ""}});
    EXPECT_TRUE(Serials().empty());
    uint8_t handle = 0;
    // With no recorder attached, Open returns 2, the same code as an unknown serial.
    EXPECT_EQ(sim.Open(&handle), 2);
    EXPECT_EQ(sim.OpenBySerialNumber(1001, &handle), 2);
}

TEST_F(Enumeration, SerialIndexOutsideTheListIsRefused)
{
    int32_t serial = 77;
    EXPECT_EQ(sim.GetSerialNumber(2, &serial), 2);
    // An index past the end gives 2, a negative index gives 6, and neither changes the output.
    EXPECT_EQ(sim.GetSerialNumber(-1, &serial), 6);
    EXPECT_EQ(serial, 77);
}

// Open goes through the list in order and takes the first recorder not yet open. When all of them
// are open it returns 3 and opens nothing.
TEST_F(Enumeration, OpenTakesTheFirstRecorderNotOpenAndRefusesWhenAllAreOpen)
{
    Configure({{"KRV31Q_SIM_DEVICES", "T:1,S:2"}});
    uint8_t first = 0, second = 0, third = 0;
    ASSERT_EQ(sim.Open(&first), 0);
    ASSERT_EQ(sim.Open(&second), 0);
    EXPECT_EQ(TypeOf(first), 1);
    EXPECT_EQ(TypeOf(second), 0);
    EXPECT_EQ(sim.Open(&third), 3);
    EXPECT_EQ(sim.OpenHandleCount(), 2);

    ASSERT_EQ(sim.Close(first), 0);
    ASSERT_EQ(sim.Open(&third), 0);
    EXPECT_EQ(TypeOf(third), 1);  // the T model at the head of the list again
}

TEST_F(Enumeration, OpeningByAnUnknownSerialOrAnOpenRecorderFails)
{
    uint8_t handle = 0;
    EXPECT_EQ(sim.OpenBySerialNumber(4242, &handle), 2);
    OpenSerial(1001);
    EXPECT_EQ(sim.OpenBySerialNumber(1001, &handle), 3);
    EXPECT_EQ(sim.OpenHandleCount(), 1);
}

// Over 20 rounds, 40 opens and closes hand out 40 different handles, and none of them is 0.
TEST_F(Enumeration, HandlesAreDistinctAndAClosedHandleIsNotGivenOutAgainAtOnce)
{
    std::set<uint8_t> seen;
    for (int round = 0; round < 20; ++round) {
        const uint8_t a = OpenSerial(1001);
        const uint8_t b = OpenSerial(2001);
        EXPECT_NE(a, b);
        EXPECT_TRUE(seen.insert(a).second) << "handle " << int(a) << " handed out again";
        EXPECT_TRUE(seen.insert(b).second) << "handle " << int(b) << " handed out again";
        EXPECT_EQ(sim.Close(a), 0);
        EXPECT_EQ(sim.Close(b), 0);
    }
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_EQ(sim.OpenHandleCount(), 0);
}

// Handle 0, a handle just closed, and a handle never issued all make every handle call return 1.
TEST_F(Enumeration, EveryHandleCallRefusesAnUnknownOrClosedHandle)
{
    const uint8_t closed = OpenSerial(1001);
    ASSERT_EQ(sim.Close(closed), 0);
    for (uint8_t handle : {uint8_t{0}, closed, uint8_t{200}}) {
        SCOPED_TRACE(int(handle));
        uint8_t byte = 0;
        int32_t number = 0;
        double value = 0;
        EXPECT_EQ(sim.Close(handle), 1);
        EXPECT_EQ(sim.GetDeviceType(handle, &byte), 1);
        EXPECT_EQ(sim.Start(handle, 0, 40, 100), 1);
        EXPECT_EQ(sim.TriggerStart(handle, 0, 40, 100, 0, 0.0, 1), 1);
        EXPECT_EQ(sim.Stop(handle), 1);
        EXPECT_EQ(sim.GetStatus(handle, &byte, &byte, &byte, &byte), 1);
        EXPECT_EQ(sim.GetMemoryWriteCount(handle, &number), 1);
        EXPECT_EQ(sim.GetTriggerAddr(handle, &number), 1);
        EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 1);
    }
}

// Every output pointer is required, except that GetStatus accepts null for all four flags and
// still returns 0.
TEST_F(Enumeration, NullOutputsAreRefusedExceptForTheStatusFlags)
{
    const uint8_t handle = OpenSerial(1001);
    EXPECT_EQ(sim.GetNumberOfDevices(nullptr), 6);
    EXPECT_EQ(sim.GetSerialNumber(0, nullptr), 6);
    EXPECT_EQ(sim.Open(nullptr), 6);
    EXPECT_EQ(sim.OpenBySerialNumber(2001, nullptr), 6);
    EXPECT_EQ(sim.GetDeviceType(handle, nullptr), 6);
    EXPECT_EQ(sim.GetMemoryWriteCount(handle, nullptr), 6);
    EXPECT_EQ(sim.ReadMemory(handle, nullptr, 0, 1), 6);
    EXPECT_EQ(sim.GetStatus(handle, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(sim.OpenHandleCount(), 1);  // the refused opens opened nothing
}

// Reset closes every recorder, so a handle from before it is refused with 1.
TEST_F(Enumeration, ResetClosesEveryRecorder)
{
    const uint8_t handle = OpenSerial(1001);
    OpenSerial(2001);
    ASSERT_EQ(sim.OpenHandleCount(), 2);
    sim.Reset();
    EXPECT_EQ(sim.OpenHandleCount(), 0);
    uint8_t type = 0;
    EXPECT_EQ(sim.GetDeviceType(handle, &type), 1);
}

TEST(SimLibraries, OnlyTheEntryPointsAndHooksAreExportedAndTheUsbLibraryLoads)
{
    void* module = SimModule();
    ASSERT_NE(module, nullptr);
    // The mangled symbol must not be found, so the simulator object itself is not exported from
    // the module.
    EXPECT_EQ(dlsym(module, "_ZN6krv31q3sim12TheSimulatorEv"), nullptr);  // krv31q::sim::TheSimulator()

    // RTLD_LOCAL keeps the USB library's symbols out of global lookup. The hook is then found by
    // dlsym on that handle alone, and the library is closed again at the end.
    void* usb = dlopen(FTD2XX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(usb, nullptr) << dlerror();
    auto present = reinterpret_cast<int32_t (*)()>(dlsym(usb, "KRV31QSim_Ftd2xxPresent"));
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present(), 1);
    dlclose(usb);
}

}  // namespace
}  // namespace krv31q::sim::test
