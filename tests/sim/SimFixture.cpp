/*
 * Opens the simulated recorder library with dlopen and binds its driver functions and test hooks
 * by name into one SimLibrary table shared by every SimTest. SimModule and Sim keep their results
 * in function-local statics, so loading and binding happen once, on first use. Configure clears
 * every listed KRV31Q_SIM_ variable, sets the requested ones and resets the library, and the
 * helpers wrap driver calls in non-fatal expectations.
 */
#include "SimFixture.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>

namespace krv31q::sim::test {

namespace {

// Configure unsets each of these before every test, so a variable left off this list would carry
// over from one test into the next.
const char* const AllVariables[] = {"KRV31Q_SIM_DEVICES", "KRV31Q_SIM_SPEED",    "KRV31Q_SIM_SIGNAL",
                                    "KRV31Q_SIM_EDGE",    "KRV31Q_SIM_EXTCLOCK", "KRV31Q_SIM_FAULTS",
                                    "KRV31Q_SIM_LOG"};

template <typename Fn>
void Bind(void* module, const char* name, Fn& slot)
{
    // A missing name leaves the slot null and adds a non-fatal failure, so the remaining names are
    // still bound.
    slot = reinterpret_cast<Fn>(dlsym(module, name));
    if (slot == nullptr)
        ADD_FAILURE() << "the library does not export " << name;
}

SimLibrary Load()
{
    SimLibrary lib{};
    void* module = SimModule();
    // If the library did not open, every slot stays null from the value initialization above.
    if (module == nullptr)
        return lib;
    Bind(module, "KRV31Q_GetNumberOfDevices", lib.GetNumberOfDevices);
    Bind(module, "KRV31Q_GetSerialNumber", lib.GetSerialNumber);
    Bind(module, "KRV31Q_Open", lib.Open);
    Bind(module, "KRV31Q_OpenBySerialNumber", lib.OpenBySerialNumber);
    Bind(module, "KRV31Q_Close", lib.Close);
    Bind(module, "KRV31Q_GetDeviceType", lib.GetDeviceType);
    Bind(module, "KRV31Q_Start", lib.Start);
    Bind(module, "KRV31Q_TriggerStart", lib.TriggerStart);
    Bind(module, "KRV31Q_Stop", lib.Stop);
    Bind(module, "KRV31Q_GetStatus", lib.GetStatus);
    Bind(module, "KRV31Q_GetMemoryWriteCount", lib.GetMemoryWriteCount);
    Bind(module, "KRV31Q_GetTriggerAddr", lib.GetTriggerAddr);
    Bind(module, "KRV31Q_ReadMemory", lib.ReadMemory);
    Bind(module, "KRV31QSim_OpenHandleCount", lib.OpenHandleCount);
    Bind(module, "KRV31QSim_Reset", lib.Reset);
    Bind(module, "KRV31QSim_UseManualClock", lib.UseManualClock);
    Bind(module, "KRV31QSim_AdvanceClock", lib.AdvanceClock);
    return lib;
}

}  // namespace

void* SimModule()
{
    // The static initializer calls dlopen only once, and RTLD_NOW resolves every symbol at load
    // time.
    static void* module = dlopen(SIM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        ADD_FAILURE() << "cannot open " << SIM_LIBRARY_PATH << ": " << dlerror();
    return module;
}

const SimLibrary& Sim()
{
    static const SimLibrary lib = Load();
    return lib;
}

void SimTest::SetUp()
{
    // A fatal failure in SetUp keeps gtest from running the test body.
    ASSERT_NE(sim.Reset, nullptr);
    Configure({});
}

void SimTest::TearDown()
{
    Configure({});
}

void SimTest::Configure(const Variables& variables)
{
    for (const char* name : AllVariables)
        unsetenv(name);
    for (const auto& [name, value] : variables)
        setenv(name.c_str(), value.c_str(), 1);
    // Reset comes after the environment changes so the library starts from the new settings.
    sim.Reset();
}

void SimTest::ConfigureManual(const Variables& variables)
{
    Configure(variables);
    sim.UseManualClock();
}

void SimTest::AdvanceSeconds(double seconds)
{
    // Rounds to the nearest nanosecond. For example, 0.001 - 2e-6 s gives 998000 ns, where
    // truncating a product just below that would lose one.
    sim.AdvanceClock(static_cast<int64_t>(std::llround(seconds * 1e9)));
}

uint8_t SimTest::OpenSerial(int32_t serial)
{
    uint8_t handle = 0;
    EXPECT_EQ(sim.OpenBySerialNumber(serial, &handle), 0) << "serial " << serial;
    return handle;
}

int32_t SimTest::WriteCount(uint8_t handle)
{
    int32_t count = -1;
    EXPECT_EQ(sim.GetMemoryWriteCount(handle, &count), 0);
    return count;
}

uint8_t SimTest::TriggerFlag(uint8_t handle)
{
    // 0xEE is neither 0 nor 1, so a call that leaves the flag unwritten cannot pass for a real
    // flag.
    uint8_t flag = 0xEE;
    EXPECT_EQ(sim.GetStatus(handle, nullptr, &flag, nullptr, nullptr), 0);
    return flag;
}

std::vector<double> SimTest::Read(uint8_t handle, int32_t address, int32_t count)
{
    // NaN marks any element the read does not fill.
    std::vector<double> values(static_cast<std::size_t>(count), std::nan(""));
    EXPECT_EQ(sim.ReadMemory(handle, values.data(), address, count), 0)
        << "address " << address << ", count " << count;
    return values;
}

}  // namespace krv31q::sim::test
