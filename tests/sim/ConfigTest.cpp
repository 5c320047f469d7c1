// Unusable KRV31Q_SIM_ variables: a message naming the variable and the
// default, and the default in effect.
#include "SimFixture.h"

namespace krv31q::sim::test {
namespace {

struct BadSetting {
    const char* Variable;
    const char* Value;
};

void PrintTo(const BadSetting& c, std::ostream* os)
{
    *os << c.Variable << "=" << c.Value;
}

class UnusableVariable : public SimTest, public ::testing::WithParamInterface<BadSetting> {};

// The message must quote the variable and its value as NAME="value" and say that the default is
// used. The rest of the test then checks that the defaults are in effect.
TEST_P(UnusableVariable, IsReportedAndTheDefaultIsUsed)
{
    const BadSetting& c = GetParam();
    ::testing::internal::CaptureStderr();
    Configure({{c.Variable, c.Value}});
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find(std::string(c.Variable) + "=\"" + c.Value + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("using the default"), std::string::npos) << message;

    // The defaults: two recorders, the 1 kHz 5 V sine, no faults.
    sim.UseManualClock();
    int32_t count = 0;
    ASSERT_EQ(sim.GetNumberOfDevices(&count), 0);
    EXPECT_EQ(count, 2);
    const uint8_t handle = OpenSerial(1001);
    // Factor 10 samples every 500 ns, so 2000 samples span 1 ms, one period of the default 1 kHz
    // sine. Its peak falls at sample 500 and its trough at 1500.
    ASSERT_EQ(sim.Start(handle, 0, 10, 2000), 0);
    AdvanceSeconds(0.001);
    const std::vector<double> period = Read(handle, 0, 2000);
    EXPECT_NEAR(period[500], 5.0, 0.021);
    EXPECT_NEAR(period[1500], -5.0, 0.021);
    EXPECT_EQ(sim.Stop(handle), 0);
}

// Among the refused values are serial 1 listed twice, a type of 256, a serial beyond 32 bits,
// speeds of zero or below or as large as 1e10, a call number of 0, a fault with no call number or
// no code, and an unplug fault whose serial is not attached or that has no time.
INSTANTIATE_TEST_SUITE_P(
    Values, UnusableVariable,
    ::testing::Values(BadSetting{"KRV31Q_SIM_DEVICES", "X:1"}, BadSetting{"KRV31Q_SIM_DEVICES", "S:1,T:1"},
                      BadSetting{"KRV31Q_SIM_DEVICES", "S:abc"}, BadSetting{"KRV31Q_SIM_DEVICES", "S1001"},
                      BadSetting{"KRV31Q_SIM_DEVICES", "256:1"}, BadSetting{"KRV31Q_SIM_DEVICES", "S:1,"},
                      BadSetting{"KRV31Q_SIM_DEVICES", "S:99999999999"},
                      BadSetting{"KRV31Q_SIM_SPEED", "fast"}, BadSetting{"KRV31Q_SIM_SPEED", "0"},
                      BadSetting{"KRV31Q_SIM_SPEED", "-2"}, BadSetting{"KRV31Q_SIM_SPEED", "1e10"},
                      BadSetting{"KRV31Q_SIM_SPEED", "nan"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "saw"}, BadSetting{"KRV31Q_SIM_SIGNAL", "sine:freq=0"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "sine:volume=3"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "sine:amp"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "step:at=-1"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "pulse:width=0"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "dc:noise=-0.1"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "dc:seed=-1"},
                      BadSetting{"KRV31Q_SIM_SIGNAL", "sine:amp=inf"},
                      BadSetting{"KRV31Q_SIM_EDGE", "0"}, BadSetting{"KRV31Q_SIM_EXTCLOCK", "10MHz"},
                      BadSetting{"KRV31Q_SIM_FAULTS", "Nope@1=5"},
                      BadSetting{"KRV31Q_SIM_FAULTS", "Stop@0=5"},
                      BadSetting{"KRV31Q_SIM_FAULTS", "Stop@1"},
                      BadSetting{"KRV31Q_SIM_FAULTS", "Stop=5"},
                      BadSetting{"KRV31Q_SIM_FAULTS", "Stop@1=x"},
                      BadSetting{"KRV31Q_SIM_FAULTS", "Stop@1=5,unplug=9999@1"},  // not attached
                      BadSetting{"KRV31Q_SIM_FAULTS", "unplug=1001"}));

// Every form shown here is accepted with nothing printed: a digit as the model type, a speed with
// a plus sign, the us, ms and s units, @2+ for every call from the second on, a time for unplug,
// and an empty log path.
TEST_F(SimTest, UsableVariablesPrintNothing)
{
    ::testing::internal::CaptureStderr();
    Configure({{"KRV31Q_SIM_DEVICES", "S:1001,T:2001,7:3"},
               {"KRV31Q_SIM_SPEED", "+2.5"},
               {"KRV31Q_SIM_SIGNAL", "pulse:at=250us,width=1ms,low=-1,high=2,noise=0,seed=9"},
               {"KRV31Q_SIM_EDGE", "50"},
               {"KRV31Q_SIM_EXTCLOCK", "2e6"},
               {"KRV31Q_SIM_FAULTS", "ReadMemory@2+=7,unplug=2001@1.5s"},
               {"KRV31Q_SIM_LOG", ""}});
    int32_t count = 0;
    ASSERT_EQ(sim.GetNumberOfDevices(&count), 0);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace krv31q::sim::test
