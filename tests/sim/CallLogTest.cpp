// KRV31Q_SIM_LOG: one line per call with its arguments, result and outputs.
#include "SimFixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace krv31q::sim::test {
namespace {

// Gives each test a call log path of its own in the test temp folder, with the process id in the
// name so that test processes running side by side never share a file. The file is removed before
// and after each test, because Contents compares the whole file and a leftover line would break
// every expected text.
class CallLog : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        path = ::testing::TempDir() + "krv31q-sim-log-" + std::to_string(getpid()) + ".txt";
        std::remove(path.c_str());
    }
    void TearDown() override
    {
        SimTest::TearDown();
        std::remove(path.c_str());
    }
    // Reads the whole log back as one string so that a test can compare every line and every line
    // break at once.
    std::string Contents() const
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string path;
};

// Two recorders are listed, so the loop runs twice. The expected text shows handles counted from 1
// in the order of opening, type 0 for the S model and type 1 for the T model, and each call logged
// as name(arguments) -> result followed by its outputs.
TEST_F(CallLog, ASearchIsLoggedCallByCall)
{
    Configure({{"KRV31Q_SIM_DEVICES", "S:10,T:7"}, {"KRV31Q_SIM_LOG", path}});
    int32_t count = 0, serial = 0;
    uint8_t handle = 0, type = 0;
    sim.GetNumberOfDevices(&count);
    for (int32_t i = 0; i < count; ++i) {
        sim.GetSerialNumber(i, &serial);
        sim.OpenBySerialNumber(serial, &handle);
        sim.GetDeviceType(handle, &type);
        sim.Close(handle);
    }
    EXPECT_EQ(Contents(),
              "KRV31Q_GetNumberOfDevices() -> 0 count=2\n"
              "KRV31Q_GetSerialNumber(index=0) -> 0 serial=10\n"
              "KRV31Q_OpenBySerialNumber(serial=10) -> 0 handle=1\n"
              "KRV31Q_GetDeviceType(handle=1) -> 0 type=0\n"
              "KRV31Q_Close(handle=1) -> 0\n"
              "KRV31Q_GetSerialNumber(index=1) -> 0 serial=7\n"
              "KRV31Q_OpenBySerialNumber(serial=7) -> 0 handle=2\n"
              "KRV31Q_GetDeviceType(handle=2) -> 0 type=1\n"
              "KRV31Q_Close(handle=2) -> 0\n");
}

// The line written first must survive, so the log is appended to and not emptied. Stop@1=5 makes
// the first Stop return 5, and that result is logged like any other.
TEST_F(CallLog, ARunLogsArgumentsFailuresAndOnlyTheOutputsWritten)
{
    {
        std::ofstream earlier(path);
        earlier << "earlier line\n";
    }
    Configure({{"KRV31Q_SIM_SIGNAL", "step:at=1ms,noise=0"},
               {"KRV31Q_SIM_LOG", path},
               {"KRV31Q_SIM_FAULTS", "Stop@1=5"}});
    // The outputs passed as null in the GetStatus calls below are left out of the log, so only
    // triggerFlag appears there.
    sim.UseManualClock();
    uint8_t handle = 0, flag = 0;
    int32_t number = 0;
    std::vector<double> buffer(10);
    sim.Open(&handle);
    sim.TriggerStart(handle, 0, 10, 10, 2, 1.5, 1);
    sim.GetStatus(handle, nullptr, &flag, nullptr, nullptr);
    // Before the trigger, GetTriggerAddr returns 4 and its line carries no address, because
    // nothing was written to the output.
    sim.GetTriggerAddr(handle, &number);
    // With factor 10 a sample is taken every 500 ns. The step at 1 ms therefore falls on address
    // 2000, and the 10 post-trigger samples bring the write count to 2010.
    AdvanceSeconds(0.002);
    sim.GetStatus(handle, nullptr, &flag, nullptr, nullptr);
    sim.GetTriggerAddr(handle, &number);
    sim.GetMemoryWriteCount(handle, &number);
    // Addresses 1990 to 1999 are written, but 2005 to 2014 runs past the 2010 samples written, so
    // the second read is logged with 7.
    sim.ReadMemory(handle, buffer.data(), 1990, 10);
    sim.ReadMemory(handle, buffer.data(), 2005, 10);
    sim.Stop(handle);
    sim.Close(handle);
    // The handle was released by the first Close, so the second Close is logged with 1.
    sim.Close(handle);
    EXPECT_EQ(Contents(),
              "earlier line\n"
              "KRV31Q_Open() -> 0 handle=1\n"
              "KRV31Q_TriggerStart(handle=1, clockSource=0, clockFactor=10, postTriggerCount=10, "
              "triggerKind=2, threshold=1.5, triggerCount=1) -> 0\n"
              "KRV31Q_GetStatus(handle=1) -> 0 triggerFlag=0\n"
              "KRV31Q_GetTriggerAddr(handle=1) -> 4\n"
              "KRV31Q_GetStatus(handle=1) -> 0 triggerFlag=1\n"
              "KRV31Q_GetTriggerAddr(handle=1) -> 0 address=2000\n"
              "KRV31Q_GetMemoryWriteCount(handle=1) -> 0 count=2010\n"
              "KRV31Q_ReadMemory(handle=1, startAddress=1990, count=10) -> 0\n"
              "KRV31Q_ReadMemory(handle=1, startAddress=2005, count=10) -> 7\n"
              "KRV31Q_Stop(handle=1) -> 5\n"
              "KRV31Q_Close(handle=1) -> 0\n"
              "KRV31Q_Close(handle=1) -> 1\n");
}

TEST_F(CallLog, StartWithoutTriggerAndAllFourStatusOutputs)
{
    Configure({{"KRV31Q_SIM_LOG", path}});
    sim.UseManualClock();
    uint8_t handle = 0, a = 0, b = 0, c = 0, d = 0;
    sim.OpenBySerialNumber(2001, &handle);
    // 524,289 is one more than the 524,288 samples of the T model at serial 2001, so this start is
    // logged as refused with 6.
    sim.Start(handle, 1, 40, 524'289);
    sim.Start(handle, 2, 40, 100);
    sim.GetStatus(handle, &a, &b, &c, &d);
    EXPECT_EQ(Contents(),
              "KRV31Q_OpenBySerialNumber(serial=2001) -> 0 handle=1\n"
              "KRV31Q_Start(handle=1, clockSource=1, clockFactor=40, sampleCount=524289) -> 6\n"
              "KRV31Q_Start(handle=1, clockSource=2, clockFactor=40, sampleCount=100) -> 0\n"
              "KRV31Q_GetStatus(handle=1) -> 0 running=1 triggerFlag=0 overflow=0 error=0\n");
}

TEST_F(CallLog, AnUnwritableLogIsReportedAndTheCallsStillWork)
{
    ::testing::internal::CaptureStderr();
    // Stderr is captured from before Configure until after the first call, so the message is
    // caught whichever of the two prints it.
    Configure({{"KRV31Q_SIM_LOG", "/nonexistent-folder/log.txt"}});
    int32_t count = 0;
    EXPECT_EQ(sim.GetNumberOfDevices(&count), 0);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("KRV31Q_SIM_LOG"), std::string::npos) << message;
    EXPECT_NE(message.find("no call log"), std::string::npos) << message;
    // With the log unusable, the default list of two recorders still answers.
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace krv31q::sim::test
