// KRV31Q_ReadMemory: its limits, the ring, and the values read.
#include "SimFixture.h"

#include <algorithm>
#include <cmath>

namespace krv31q::sim::test {
namespace {

using Memory = SimTest;

// Counts from 1 to 124,000 are taken. A count of 0 or less, one above 124,000, a negative address
// or a null buffer gives 6.
TEST_F(Memory, ReadCountsFrom1To124000AndOtherArgumentsAreRefused)
{
    ConfigureManual({});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 10, 200'000), 0);
    AdvanceSeconds(0.1);
    std::vector<double> buffer(124'001);
    EXPECT_EQ(sim.ReadMemory(handle, buffer.data(), 0, 124'000), 0);
    EXPECT_EQ(sim.ReadMemory(handle, buffer.data(), 0, 124'001), 6);
    EXPECT_EQ(sim.ReadMemory(handle, buffer.data(), 0, 0), 6);
    EXPECT_EQ(sim.ReadMemory(handle, buffer.data(), 0, -1), 6);
    EXPECT_EQ(sim.ReadMemory(handle, buffer.data(), -1, 1), 6);
    EXPECT_EQ(sim.ReadMemory(handle, nullptr, 0, 1), 6);
}

// Reading before any Start gives 7. Right after Start, address 0 is readable and address 1 is not,
// so the first sample is written at the start itself.
TEST_F(Memory, AddressesNotWrittenYetGiveAMemoryError)
{
    ConfigureManual({});
    const uint8_t handle = OpenSerial(1001);
    double value = 0;
    EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 7);  // nothing started
    ASSERT_EQ(sim.Start(handle, 0, 10, 1000), 0);
    EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 0);
    EXPECT_EQ(sim.ReadMemory(handle, &value, 1, 1), 7);
    AdvanceSeconds(1.0);
    std::vector<double> all(1001);
    EXPECT_EQ(sim.ReadMemory(handle, all.data(), 0, 1000), 0);
    // After 1 s the capture of 1000 samples holds addresses 0 to 999, so 999 plus 2 reaches the
    // unwritten address 1000.
    EXPECT_EQ(sim.ReadMemory(handle, all.data(), 999, 2), 7);  // 1000 is never written
    // 2,147,483,000 plus 1000 goes beyond the int32 range, and the call is still refused as
    // unwritten (7), not as a bad argument.
    EXPECT_EQ(sim.ReadMemory(handle, all.data(), 2'147'483'000, 1000), 7);
}

TEST_F(Memory, BeforeTheTriggerTheRingOverwritesTheOldestSamples)
{
    // T model: a ring of 524,288 samples. 500 kHz; the step at 2 s is address 1,000,000.
    ConfigureManual({{"KRV31Q_SIM_DEVICES", "T:1"}, {"KRV31Q_SIM_SIGNAL", "step:at=2,noise=0"}});
    const uint8_t handle = OpenSerial(1);
    ASSERT_EQ(sim.TriggerStart(handle, 0, 40, 1000, 0, 1.0, 1), 0);
    AdvanceSeconds(1.5);
    const int32_t written = WriteCount(handle);
    // 1.5 s at 500 kHz is 750,000 samples, plus the one written at the start, which gives 750,001.
    // That is above the ring of 524,288, hence the overflow flag.
    ASSERT_EQ(written, 750'001);
    uint8_t overflow = 0;
    ASSERT_EQ(sim.GetStatus(handle, nullptr, nullptr, &overflow, nullptr), 0);
    EXPECT_EQ(overflow, 1);
    // 750,001 - 524,288 = 225,713 is the oldest address still held; 225,712 and below are gone.
    const int32_t oldest = written - 524'288;
    double value = 0;
    EXPECT_EQ(sim.ReadMemory(handle, &value, 0, 1), 7);
    EXPECT_EQ(sim.ReadMemory(handle, &value, oldest - 1, 1), 7);
    EXPECT_EQ(sim.ReadMemory(handle, &value, oldest, 1), 0);

    AdvanceSeconds(1.0);
    int32_t trigger = 0;
    ASSERT_EQ(sim.GetTriggerAddr(handle, &trigger), 0);
    ASSERT_EQ(trigger, 1'000'000);
    // The capture stops 1000 samples after the trigger at 1,000,000, so the count stays at
    // 1,001,000 even though 2.5 s have passed.
    ASSERT_EQ(WriteCount(handle), 1'001'000);
    // The post-trigger samples pushed the ring on by 1,000.
    EXPECT_EQ(sim.ReadMemory(handle, &value, 1'001'000 - 524'288 - 1, 1), 7);
    // 1,001,000 - 524,288 = 476,712 is now the oldest address held. These samples come from before
    // the 2 s step, so they read 0.
    const std::vector<double> pre = Read(handle, 1'001'000 - 524'288, 1000);
    EXPECT_TRUE(std::all_of(pre.begin(), pre.end(), [](double v) { return v == 0.0; }));
}

struct LevelCase {
    const char* Offset;
    double Reading;
};

void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << "offset " << c.Offset;
}

class Conversion : public SimTest, public ::testing::WithParamInterface<LevelCase> {};

// The cases show 3200 steps per volt. 1.000156 V is 0.499 steps above 3200 and rounds down, while
// 1.000157 V is 0.502 steps above and rounds up. Readings are clipped to the range from -32768 to
// 32767 steps.
TEST_P(Conversion, ReadingsAreWholeConverterStepsClippedAtTheRangeEnds)
{
    ConfigureManual({{"KRV31Q_SIM_SIGNAL", std::string("dc:noise=0,offset=") + GetParam().Offset}});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 10, 100), 0);
    AdvanceSeconds(0.001);
    for (double v : Read(handle, 0, 100))
        ASSERT_EQ(v, GetParam().Reading);
}

INSTANTIATE_TEST_SUITE_P(Levels, Conversion,
                         ::testing::Values(LevelCase{"1", 3200 * Step},
                                           LevelCase{"1.000156", 3200 * Step},  // below half a step
                                           LevelCase{"1.000157", 3201 * Step},  // above half a step
                                           LevelCase{"-2.5", -8000 * Step},
                                           LevelCase{"10.2396", 32767 * Step},
                                           LevelCase{"12", 32767 * Step},       // clipped high
                                           LevelCase{"-10.24", -32768 * Step},
                                           LevelCase{"-11", -32768 * Step}));   // clipped low

// With factor 10 the 2000 samples span one 1 kHz period. The sine starts at its offset, reaches
// offset + 5 at sample 500, comes back to the offset at 1000 and reaches offset - 5 at 1500.
TEST_F(Memory, TheSineHasItsPeaksAtAQuarterAndThreeQuartersOfThePeriod)
{
    ConfigureManual({{"KRV31Q_SIM_SIGNAL", "sine:freq=1000,amp=5,offset=1,noise=0"}});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 10, 2000), 0);  // 500 ns per sample: 2000 per period
    AdvanceSeconds(0.001);
    const std::vector<double> period = Read(handle, 0, 2000);
    EXPECT_NEAR(period[0], 1.0, Step);
    EXPECT_NEAR(period[500], 6.0, Step);
    EXPECT_NEAR(period[1000], 1.0, Step);
    EXPECT_NEAR(period[1500], -4.0, Step);
    EXPECT_EQ(*std::max_element(period.begin(), period.end()), period[500]);
}

// The noise depends only on the seed and the address. Reading again, or starting a new capture,
// gives the same values, while a different seed gives different ones.
TEST_F(Memory, NoisyReadingsRepeatExactlyWithinACaptureAndForTheSameSeed)
{
    ConfigureManual({{"KRV31Q_SIM_SIGNAL", "dc:offset=2,noise=0.1,seed=42"}});
    const uint8_t handle = OpenSerial(1001);
    ASSERT_EQ(sim.Start(handle, 0, 10, 10'000), 0);
    AdvanceSeconds(0.01);
    const std::vector<double> first = Read(handle, 0, 10'000);
    const std::vector<double> again = Read(handle, 5000, 10);
    EXPECT_TRUE(std::equal(again.begin(), again.end(), first.begin() + 5000));

    // Noise stays within its peak and is not constant.
    const auto [low, high] = std::minmax_element(first.begin(), first.end());
    // A peak of 0.1 V around 2 V, plus up to one step of rounding, bounds every reading. The
    // spread above 0.15 V shows that the noise is not constant.
    EXPECT_GE(*low, 1.9 - Step);
    EXPECT_LE(*high, 2.1 + Step);
    EXPECT_GT(*high - *low, 0.15);

    // A new capture reads the same values at the same addresses.
    ASSERT_EQ(sim.Start(handle, 0, 10, 10'000), 0);
    AdvanceSeconds(0.01);
    EXPECT_EQ(Read(handle, 0, 10'000), first);

    // Another seed gives other noise.
    Configure({{"KRV31Q_SIM_SIGNAL", "dc:offset=2,noise=0.1,seed=43"}});
    // Configure alone does not select the manual clock here, so it is selected again before the
    // advance.
    sim.UseManualClock();
    const uint8_t other = OpenSerial(1001);
    ASSERT_EQ(sim.Start(other, 0, 10, 10'000), 0);
    AdvanceSeconds(0.01);
    EXPECT_NE(Read(other, 0, 10'000), first);
}

}  // namespace
}  // namespace krv31q::sim::test
