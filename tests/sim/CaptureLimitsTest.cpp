// What each model takes from KRV31Q_Start and KRV31Q_TriggerStart.
#include "SimFixture.h"

#include <cmath>
#include <limits>

namespace krv31q::sim::test {
namespace {

// Holds one set of Start arguments with the result expected both from Start and from TriggerStart:
// 0 if the settings are taken, 6 if they are refused.
struct StartCase {
    const char* Model;  // entry of KRV31Q_SIM_DEVICES, serial 1
    uint8_t Source;
    int32_t Factor;
    int32_t Count;
    int32_t Expected;
};

// Gives the parameterised tests a readable name for each case in the failure output.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.Model << " source " << int(c.Source) << " factor " << c.Factor << " count " << c.Count;
}

class StartLimits : public SimTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartLimits, StartTakesOrRefusesTheSettings)
{
    const StartCase& c = GetParam();
    // The model letter becomes a KRV31Q_SIM_DEVICES entry with serial 1, so OpenSerial(1) opens
    // that model.
    Configure({{"KRV31Q_SIM_DEVICES", std::string(c.Model) + ":1"}});
    const uint8_t handle = OpenSerial(1);
    EXPECT_EQ(sim.Start(handle, c.Source, c.Factor, c.Count), c.Expected);
    // The same limits hold for the post-trigger count of a triggered start.
    EXPECT_EQ(sim.TriggerStart(handle, c.Source, c.Factor, c.Count, 0, 0.0, 1), c.Expected);
}

// Factor 10 gives 2 MHz, and, from the memory tests, factor 40 gives 500 kHz. The S model takes
// factors 10 to 2,097,152 and counts 1 to 2,097,152. The T model refuses any factor below 40 and
// any count above 524,288. Clock sources 1 and 2 are taken, 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    PerModel, StartLimits,
    ::testing::Values(StartCase{"S", 0, 10, 2'097'152, 0},   // 2 MHz, full memory
                      StartCase{"S", 0, 9, 1000, 6},         // faster than 2 MHz
                      StartCase{"S", 0, 2'097'152, 1, 0},    // slowest clock
                      StartCase{"S", 0, 2'097'153, 1, 6},
                      StartCase{"S", 0, 10, 2'097'153, 6},   // more than the memory
                      StartCase{"S", 0, 10, 0, 6},
                      StartCase{"S", 0, 10, -1, 6},
                      StartCase{"S", 0, -1, 100, 6},
                      StartCase{"S", 1, 40, 100, 0},         // external clock, rising edges
                      StartCase{"S", 2, 40, 100, 0},         // external clock, falling edges
                      StartCase{"S", 3, 40, 100, 6},
                      StartCase{"T", 0, 40, 524'288, 0},
                      StartCase{"T", 0, 39, 100, 6},         // no 1 MHz or 2 MHz
                      StartCase{"T", 0, 10, 100, 6},
                      StartCase{"T", 0, 40, 524'289, 6},
                      StartCase{"2", 0, 10, 2'097'152, 0}));  // unrecognised type: S limits

struct TriggerCase {
    uint8_t Kind;
    double Threshold;
    int32_t Count;
    int32_t Expected;
};

void PrintTo(const TriggerCase& c, std::ostream* os)
{
    *os << "kind " << int(c.Kind) << " threshold " << c.Threshold << " count " << c.Count;
}

class TriggerLimits : public SimTest, public ::testing::WithParamInterface<TriggerCase> {};

// Serial 1001 is the default S model, and source 0, factor 40 and count 1000 are within its
// limits. Only the trigger kind, threshold and count therefore decide the result.
TEST_P(TriggerLimits, TriggerStartTakesOrRefusesTheTrigger)
{
    const TriggerCase& c = GetParam();
    const uint8_t handle = OpenSerial(1001);
    EXPECT_EQ(sim.TriggerStart(handle, 0, 40, 1000, c.Kind, c.Threshold, c.Count), c.Expected);
}

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinite = std::numeric_limits<double>::infinity();

// Kinds 0 to 5 and counts 1 to 65,536 are taken. Kinds 1 and 3 refuse a threshold that is NaN or
// infinite, while kind 4 takes NaN.
INSTANTIATE_TEST_SUITE_P(
    KindsAndCounts, TriggerLimits,
    ::testing::Values(TriggerCase{0, 0.0, 1, 0}, TriggerCase{5, 0.0, 1, 0},
                      TriggerCase{6, 0.0, 1, 6},          // no kind 6
                      TriggerCase{255, 0.0, 1, 6},
                      TriggerCase{2, 1000.0, 1, 0},       // any finite threshold
                      TriggerCase{0, 0.0, 65'536, 0}, TriggerCase{0, 0.0, 65'537, 6},
                      TriggerCase{0, 0.0, 0, 6}, TriggerCase{0, 0.0, -5, 6},
                      TriggerCase{1, NotANumber, 1, 6}, TriggerCase{3, Infinite, 1, 6},
                      TriggerCase{4, NotANumber, 1, 0}));  // the edge kinds ignore it

// After a start refused with 6, time passes but the write count stays 0 and address 0 reads as
// unwritten (7).
TEST_F(SimTest, ARefusedStartLeavesTheRecorderWithoutCapture)
{
    ConfigureManual({});
    const uint8_t handle = OpenSerial(2001);
    ASSERT_EQ(sim.Start(handle, 0, 10, 100), 6);
    AdvanceSeconds(0.01);
    EXPECT_EQ(WriteCount(handle), 0);
    double value = 0;
    EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 7);
}

}  // namespace
}  // namespace krv31q::sim::test
