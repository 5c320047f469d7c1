/*
 * Checks how the derived display fields of the settings column are refreshed when counts or the
 * clock change. The sample count is either typed directly or, for triggered captures, the sum of
 * the pre- and post-trigger texts. The total time is that count multiplied by the sample period of
 * the selected clock. RefreshPrePost and RefreshSampleCount first empty the total time and write
 * it again only when the counts and clock give one, so a refused input leaves no stale time.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FakeSettingsColumn.h"
#include "settings/CountRefresh.h"
#include "settings/TriggerTypes.h"

namespace krv31q {
namespace {

using F = SettingsField;
using Writes = std::vector<FakeSettingsColumn::Write>;

TEST(PrePostSampleCount, SumWithinTheLimits)
{
    struct Case {
        const char* pre;
        const char* post;
        std::optional<uint32_t> count;
    };
    // Pre is limited to 2097151 and post to 2097152, and their sum must also lie in 1 to 2097152.
    const Case cases[] = {
        {"0", "10000", 10000u},
        {"2097151", "1", 2097152u},
        {"0", "2097152", 2097152u},
        {"1", "0", 1u},
        {"2097152", "0", std::nullopt},  // pre above its limit
        {"0", "2097153", std::nullopt},  // post above its limit
        {"2097151", "2", std::nullopt},  // sum above the capacity
        {"0", "0", std::nullopt},
        {"", "5", std::nullopt},
        {"5", "x", std::nullopt},
        {"4294967294", "4294967294", std::nullopt},  // would wrap if summed unchecked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrePostSampleCount(c.pre, c.post), c.count) << c.pre << " + " << c.post;
    }
}

TEST(SampleCountOfText, OneToCapacity)
{
    EXPECT_EQ(SampleCountOfText("1"), 1u);
    EXPECT_EQ(SampleCountOfText("2097152"), 2097152u);
    EXPECT_EQ(SampleCountOfText("0"), std::nullopt);
    EXPECT_EQ(SampleCountOfText("2097153"), std::nullopt);
    EXPECT_EQ(SampleCountOfText(""), std::nullopt);
}

TEST(RefreshPrePost, WritesTheSumAndThenTheTotalTime)
{
    FakeSettingsColumn column;
    column.Texts = {{F::PreTriggerCount, "0"}, {F::PostTriggerCount, "10000"}};
    RefreshPrePost(column, 40);
    // At factor 40 each sample takes 2 µs, so 10000 samples give 20 ms.
    EXPECT_EQ(column.Writes, (Writes{{F::TotalTime, ""}, {F::SampleCount, "10000"}, {F::TotalTime, "20 mS"}}));
}

TEST(RefreshPrePost, UnusableCountsOnlyEmptyTheTotalTime)
{
    FakeSettingsColumn column;
    column.Texts = {{F::PreTriggerCount, "2097152"}, {F::PostTriggerCount, "0"},
                    {F::SampleCount, "7"}, {F::TotalTime, "14 uS"}};
    RefreshPrePost(column, 40);
    // The sum is refused, so the sample count field keeps its old text.
    EXPECT_EQ(column.Writes, (Writes{{F::TotalTime, ""}}));
    EXPECT_EQ(column.Texts[F::SampleCount], "7");
}

TEST(RefreshPrePost, EdgeClockKeepsTheTotalTimeEmpty)
{
    FakeSettingsColumn column;
    column.Clock = 17;
    column.Texts = {{F::PreTriggerCount, "5"}, {F::PostTriggerCount, "5"}};
    // The edge clock has no period, so only the sample count is written and the time stays empty.
    RefreshPrePost(column, 40);
    EXPECT_EQ(column.Texts[F::SampleCount], "10");
    EXPECT_EQ(column.Texts[F::TotalTime], "");
}

TEST(RefreshSampleCount, TotalTimeAtTheSelectedClock)
{
    struct Case {
        int clock;
        const char* count;
        const char* total;
    };
    // One sample at factor 33 lasts 33 / 20 MHz = 1.65 µs. Edge-off entry 18 and refused counts
    // leave the time empty.
    const Case cases[] = {
        {2, "10000", "20 mS"},
        {19, "1", "1.65 uS"},  // user clock factor 33
        {-1, "1", "2 uS"},     // no selection counts as 500kHz
        {18, "10000", ""},
        {2, "0", ""},
        {2, "2097153", ""},
        {2, "1e3", ""},
    };
    for (const Case& c : cases) {
        FakeSettingsColumn column;
        column.Clock = c.clock;
        column.Texts = {{F::SampleCount, c.count}, {F::TotalTime, "old"}};
        RefreshSampleCount(column, 33);
        EXPECT_EQ(column.Texts[F::TotalTime], c.total) << c.clock << " / " << c.count;
        // Whatever the outcome, the first write empties the total time.
        EXPECT_EQ(column.Writes.front(), FakeSettingsColumn::Write(F::TotalTime, ""));
    }
}

TEST(RefreshTotalTimeForClock, CountsOfTheSelectedTriggerType)
{
    struct Case {
        int clock;
        int trigger;
        const char* total;
    };
    // Sample count field 5, pre/post fields 100 + 900: which one is used
    // depends on the trigger type.
    const Case cases[] = {
        {2, 0, "10 uS"},
        {2, 1, "2 mS"},
        {2, 6, "2 mS"},
        {2, -1, "2 mS"},     // no trigger selection: not "None"
        {19, 0, "8.25 uS"},  // user clock factor 33
        {17, 0, ""},
        {18, 1, ""},
    };
    for (const Case& c : cases) {
        FakeSettingsColumn column;
        column.Clock = c.clock;
        column.TriggerType = c.trigger;
        column.Texts = {{F::SampleCount, "5"}, {F::PreTriggerCount, "100"}, {F::PostTriggerCount, "900"},
                        {F::TotalTime, "old"}};
        // Type 0 uses the 5 samples: 5 × 2 µs = 10 µs at factor 40, or 5 × 1.65 µs = 8.25 µs at
        // factor 33. The other types use 100 + 900 = 1000 samples, giving 2 ms.
        RefreshTotalTimeForClock(column, 33);
        EXPECT_EQ(column.Texts[F::TotalTime], c.total) << "clock " << c.clock << " trigger " << c.trigger;
        // Only the total time is ever written.
        for (const auto& write : column.Writes) {
            EXPECT_EQ(write.first, F::TotalTime);
        }
    }
}

TEST(RefreshTotalTimeForClock, UnusableCountsLeaveItEmpty)
{
    FakeSettingsColumn column;
    column.TriggerType = 0;
    column.Texts = {{F::SampleCount, ""}, {F::TotalTime, "20 mS"}};
    RefreshTotalTimeForClock(column, 40);
    EXPECT_EQ(column.Texts[F::TotalTime], "");

    column.TriggerType = 3;
    // A pre count of 2097152 is over its limit, so the pair gives no count and no time.
    column.Texts = {{F::PreTriggerCount, "2097152"}, {F::PostTriggerCount, "0"}, {F::TotalTime, "20 mS"}};
    RefreshTotalTimeForClock(column, 40);
    EXPECT_EQ(column.Texts[F::TotalTime], "");
}

TEST(TriggerTypes, EnabledFieldsPerType)
{
    struct Case {
        int type;
        bool threshold;
        bool counts;
        bool sampleCount;
    };
    // Type 0 enables only the sample count; types 1 and 4 enable the threshold and trigger counts;
    // types 5, 6 and no selection enable the counts without the threshold.
    const Case cases[] = {
        {0, false, false, true}, {1, true, true, false},  {4, true, true, false},
        {5, false, true, false}, {6, false, true, false}, {-1, false, true, false},
    };
    for (const Case& c : cases) {
        const TriggerFieldStates states = FieldStatesFor(c.type);
        EXPECT_EQ(states.Threshold, c.threshold) << c.type;
        EXPECT_EQ(states.TriggerCounts, c.counts) << c.type;
        EXPECT_EQ(states.SampleCount, c.sampleCount) << c.type;
    }
}

}  // namespace
}  // namespace krv31q
