// Where each trigger kind places the trigger, the trigger count, and what the
// recorder does before and after the trigger.
#include "SimFixture.h"

namespace krv31q::sim::test {
namespace {

enum Kind : uint8_t { LevelH, LevelL, SlopeRising, SlopeFalling, EdgeOn, EdgeOff };

struct PlacementCase {
    const char* Name;
    Variables Setup;
    uint8_t Source;
    int32_t Factor;
    uint8_t Kind;
    double Threshold;
    int32_t Count;
    int32_t Address;  // expected trigger address
};

void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TriggerPlacement : public SimTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(TriggerPlacement, TheTriggerLandsOnTheExpectedAddress)
{
    const PlacementCase& c = GetParam();
    ConfigureManual(c.Setup);
    const uint8_t handle = OpenSerial(1001);
    constexpr int32_t post = 100;
    ASSERT_EQ(sim.TriggerStart(handle, c.Source, c.Factor, post, c.Kind, c.Threshold, c.Count), 0);
    // Jump far past the trigger in one step: the search must still find the first one.
    AdvanceSeconds(20.0);
    EXPECT_EQ(TriggerFlag(handle), 1);
    int32_t address = -1;
    ASSERT_EQ(sim.GetTriggerAddr(handle, &address), 0);
    EXPECT_EQ(address, c.Address);
    EXPECT_EQ(WriteCount(handle), c.Address + post);
}

const Variables StepUp = {{"KRV31Q_SIM_SIGNAL", "step:at=1ms,low=0,high=5,noise=0"}};
const Variables StepDown = {{"KRV31Q_SIM_SIGNAL", "step:at=1ms,low=5,high=0,noise=0"}};
// High (5 V) except from 1 ms to 2 ms.
const Variables Dip = {{"KRV31Q_SIM_SIGNAL", "pulse:at=0.001,width=0.001,low=5,high=0,noise=0"}};
// 1 kHz, +5 V in the first half of each period, -5 V in the second.
const Variables Square = {{"KRV31Q_SIM_SIGNAL", "square:freq=1000,amp=5,noise=0"}};
const Variables NoisyStep = {{"KRV31Q_SIM_SIGNAL", "step:at=1ms,low=0,high=5,noise=0.5,seed=7"}};

// Factor 10: one sample every 500 ns, so 1 ms is address 2000.
// Factor 40: 2 us, so one square period is 500 samples.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerPlacement,
    ::testing::Values(
        PlacementCase{"LevelHOnStep", StepUp, 0, 10, LevelH, 1.0, 1, 2000},
        PlacementCase{"LevelHAlreadyTrueAtArming", StepUp, 0, 10, LevelH, 0.0, 1, 0},
        PlacementCase{"LevelLOnStepDown", StepDown, 0, 10, LevelL, 1.0, 1, 2000},
        PlacementCase{"SlopeRisingOnStep", StepUp, 0, 10, SlopeRising, 2.5, 1, 2000},
        PlacementCase{"SlopeRisingNeedsABelowFirst", Dip, 0, 10, SlopeRising, 2.5, 1, 4000},
        PlacementCase{"LevelHCountsTheArmingState", Dip, 0, 10, LevelH, 2.5, 1, 0},
        PlacementCase{"SlopeFallingOnDip", Dip, 0, 10, SlopeFalling, 2.5, 1, 2000},
        PlacementCase{"LevelLOnDip", Dip, 0, 10, LevelL, 2.5, 1, 2000},
        PlacementCase{"StepBetweenSamplesTakesTheNextSample",
                      {{"KRV31Q_SIM_SIGNAL", "step:at=1000.1us,noise=0"}}, 0, 10, LevelH, 1.0, 1, 2001},
        PlacementCase{"SlowClockStepAtQuarterSecond",
                      {{"KRV31Q_SIM_SIGNAL", "step:at=0.25,noise=0"}},
                      0, 200'000, LevelH, 1.0, 1, 25},  // 100 Hz: 10 ms per sample
        PlacementCase{"NoiseSmallerThanTheStepKeepsTheAddress", NoisyStep, 0, 10, SlopeRising, 2.5, 1, 2000},
        PlacementCase{"SlopeRisingThirdPeriod", Square, 0, 40, SlopeRising, 0.0, 3, 1500},
        PlacementCase{"LevelHThirdOccurrence", Square, 0, 40, LevelH, 0.0, 3, 1000},
        PlacementCase{"SlopeFallingSecond", Square, 0, 40, SlopeFalling, 0.0, 2, 750},
        PlacementCase{"LevelLFirst", Square, 0, 40, LevelL, 0.0, 1, 250},
        // Edge input: 100 Hz, low for 5 ms then high for 5 ms.
        PlacementCase{"EdgeOnFirstRisingEdge", {}, 0, 10, EdgeOn, 0.0, 1, 10'000},
        PlacementCase{"EdgeOnSecondRisingEdge", {}, 0, 10, EdgeOn, 0.0, 2, 30'000},
        PlacementCase{"EdgeOffFirstFallingEdge", {}, 0, 10, EdgeOff, 0.0, 1, 20'000},
        PlacementCase{"EdgeOnFasterEdgeInput", {{"KRV31Q_SIM_EDGE", "1000"}}, 0, 10, EdgeOn, 0.0, 1, 1000},
        PlacementCase{"EdgeOnSlowClockTakesTheNextSample", {}, 0, 2'000'000, EdgeOn, 0.0, 1, 1},
        // External clock samples at (n + 1/2) x 10 us: the edge at 5 ms falls on sample 500.
        PlacementCase{"EdgeOnWithExternalClock", {}, 1, 40, EdgeOn, 0.0, 1, 500},
        PlacementCase{"LevelHWithExternalFallingEdgeClock", StepUp, 2, 40, LevelH, 1.0, 1, 99}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

class Trigger : public SimTest {};

TEST_F(Trigger, BeforeItsSampleIsWrittenThereIsNoFlagAndNoAddress)
{
    ConfigureManual(StepUp);
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.TriggerStart(handle, 0, 10, 500, LevelH, 1.0, 1), 0);
    AdvanceSeconds(0.001 - 500e-9);  // address 1999 is the latest
    EXPECT_EQ(TriggerFlag(handle), 0);
    int32_t address = -1;
    EXPECT_EQ(sim.GetTriggerAddr(handle, &address), 4);
    EXPECT_EQ(WriteCount(handle), 2000);
    uint8_t running = 0;
    ASSERT_EQ(sim.GetStatus(handle, &running, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(running, 1);

    sim.AdvanceClock(500);  // address 2000, the step, is written
    EXPECT_EQ(TriggerFlag(handle), 1);
    ASSERT_EQ(sim.GetTriggerAddr(handle, &address), 0);
    EXPECT_EQ(address, 2000);
}

TEST_F(Trigger, AfterTheTriggerThePostTriggerCountIsWrittenAndWritingStops)
{
    ConfigureManual(StepUp);
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.TriggerStart(handle, 0, 10, 5000, SlopeRising, 2.5, 1), 0);
    AdvanceSeconds(0.001 + 1e-3);  // 2000 samples past the trigger
    EXPECT_EQ(WriteCount(handle), 2000 + 2001);
    AdvanceSeconds(1.0);
    EXPECT_EQ(WriteCount(handle), 2000 + 5000);
    uint8_t running = 1, flag = 0;
    ASSERT_EQ(sim.GetStatus(handle, &running, &flag, nullptr, nullptr), 0);
    EXPECT_EQ(running, 0);
    EXPECT_EQ(flag, 1);

    // The readings agree with the trigger: below the threshold before it, above from it on.
    const std::vector<double> around = Read(handle, 1998, 4);
    EXPECT_LT(around[1], 2.5);
    EXPECT_GE(around[2], 2.5);
}

TEST_F(Trigger, TheDefaultSineTriggersAtTheDefaultThreshold)
{
    ConfigureManual({});
    const uint8_t handle = OpenSerial(1001);
    // The viewer's defaults: 500 kHz, Slope-Rising would be kind 2, threshold 0 V.
    ASSERT_EQ(sim.TriggerStart(handle, 0, 40, 10'000, SlopeRising, 0.0, 1), 0);
    AdvanceSeconds(0.002);  // two periods of the 1 kHz sine
    EXPECT_EQ(TriggerFlag(handle), 1);
    int32_t address = -1;
    ASSERT_EQ(sim.GetTriggerAddr(handle, &address), 0);
    // A rising crossing of 0 V within the first period (the noise may make one
    // right at the start): the reading before is below, the trigger sample not.
    ASSERT_GE(address, 1);
    EXPECT_LE(address, 502);
    const std::vector<double> crossing = Read(handle, address - 1, 2);
    EXPECT_LT(crossing[0], 0.0);
    EXPECT_GE(crossing[1], 0.0);
}

TEST_F(Trigger, AStartWithoutTriggerHasNoTriggerFlagOrAddress)
{
    ConfigureManual({});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 40, 100), 0);
    AdvanceSeconds(0.01);
    EXPECT_EQ(TriggerFlag(handle), 0);
    int32_t address = -1;
    EXPECT_EQ(sim.GetTriggerAddr(handle, &address), 4);
}

TEST_F(Trigger, StopBeforeTheTriggerEndsTheWait)
{
    ConfigureManual(StepUp);
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.TriggerStart(handle, 0, 10, 100, LevelH, 1.0, 1), 0);
    AdvanceSeconds(0.0005);
    ASSERT_EQ(sim.Stop(handle), 0);
    AdvanceSeconds(0.01);  // the step comes after the stop
    EXPECT_EQ(TriggerFlag(handle), 0);
    EXPECT_EQ(WriteCount(handle), 1001);
}

TEST_F(Trigger, AVeryLongWaitKeepsAddressesWithin32BitsAndStillFindsTheTrigger)
{
    // Never reached: 6 V is above the 5 V sine plus its noise. A million
    // seconds at 2 MHz are 2e12 samples; the wait must not scan them one by one.
    ConfigureManual({});
    const uint8_t waiting = OpenSerial(1001);
    ASSERT_EQ(sim.TriggerStart(waiting, 0, 10, 1000, LevelH, 6.0, 1), 0);
    AdvanceSeconds(1e6);
    EXPECT_EQ(TriggerFlag(waiting), 0);
    const int32_t written = WriteCount(waiting);
    EXPECT_GE(written, 1 << 30);
    EXPECT_LT(written, (1 << 30) + 2'097'152);
    EXPECT_EQ(Read(waiting, written - 2'097'152, 10).size(), 10u);

    // A step after 1000 s is sample 2,000,000,000; past 2^30 samples the
    // addresses move down by whole memory lengths (441 x 2,097,152 here).
    ConfigureManual({{"KRV31Q_SIM_SIGNAL", "step:at=1000,noise=0"}});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.TriggerStart(handle, 0, 10, 1000, LevelH, 1.0, 1), 0);
    AdvanceSeconds(2000.0);
    ASSERT_EQ(TriggerFlag(handle), 1);
    int32_t address = 0;
    ASSERT_EQ(sim.GetTriggerAddr(handle, &address), 0);
    EXPECT_EQ(address, 2'000'000'000 - 441 * 2'097'152);
    EXPECT_EQ(WriteCount(handle), address + 1000);
    const std::vector<double> around = Read(handle, address - 1000, 2000);
    EXPECT_EQ(around[999], 0.0);
    EXPECT_EQ(around[1000], 16000 * Step);
}

}  // namespace
}  // namespace krv31q::sim::test
