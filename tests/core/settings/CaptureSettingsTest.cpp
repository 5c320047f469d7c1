/*
 * Checks how capture parameters are read from a column of text settings fields, with a stored
 * CaptureParameters supplying the fallback for each unusable field. FakeSettingsColumn stands in
 * for the column: Texts holds each field's text, and Writes records the writes in order; a write
 * also updates Texts, as the later reads of Texts show. Each single-field reader writes its
 * fallback back into the field. ReadCaptureSettings combines the readers according to the selected
 * trigger type and clock entry, then clamps the pre- and post-trigger pair with ClampPrePostCounts
 * and writes it back.
 */
#include <gtest/gtest.h>

#include "FakeSettingsColumn.h"
#include "settings/CaptureSettingsSnapshot.h"
#include "settings/SettingsReaders.h"

namespace krv31q {
namespace {

using F = SettingsField;
using Writes = std::vector<FakeSettingsColumn::Write>;

// Stored values distinct from every default so that a fallback is visible.
CaptureParameters Stored()
{
    CaptureParameters stored;
    stored.ClockFactor = 100;
    stored.SampleCount = 3000;
    stored.TriggerType = 2;
    stored.Threshold = 1.25;
    stored.TriggerCount = 7;
    stored.PreTriggerCount = 1000;
    stored.PostTriggerCount = 2000;
    return stored;
}

TEST(ReadTriggerCount, UnusableOrOutOfRangeFallsBackAndIsWrittenBack)
{
    struct Case {
        const char* text;
        uint32_t value;
        bool writtenBack;
    };
    // Trigger counts from 1 to 65536 are valid, and leading zeros are accepted. Empty, zero, too
    // large or non-numeric text falls back to the stored 7 and rewrites the field.
    const Case cases[] = {
        {"1", 1, false}, {"65536", 65536, false}, {"0012", 12, false},
        {"", 7, true},   {"0", 7, true},          {"65537", 7, true}, {"abc", 7, true},
    };
    for (const Case& c : cases) {
        FakeSettingsColumn column;
        column.Texts[F::TriggerCount] = c.text;
        EXPECT_EQ(ReadTriggerCount(column, Stored()), c.value) << '"' << c.text << '"';
        EXPECT_EQ(column.Writes, (c.writtenBack ? Writes{{F::TriggerCount, "7"}} : Writes{})) << '"' << c.text << '"';
    }
}

TEST(ReadTriggerCount, StoredValueIsNotTestedAgain)
{
    // A file may carry a trigger count outside the range; it is used as it is.
    CaptureParameters stored = Stored();
    stored.TriggerCount = 0;
    FakeSettingsColumn column;
    column.Texts[F::TriggerCount] = "70000";
    EXPECT_EQ(ReadTriggerCount(column, stored), 0u);
    // The fallback replaces the out-of-range text, which shows that a write also updates Texts.
    EXPECT_EQ(column.Texts[F::TriggerCount], "0");
}

TEST(ReadSampleCount, UnusableOrOutOfRangeFallsBackAndIsWrittenBack)
{
    struct Case {
        const char* text;
        uint32_t value;
        bool writtenBack;
    };
    // The limit is the sample capacity, 2097152, and the largest 32-bit value is refused as well.
    const Case cases[] = {
        {"1", 1, false}, {"2097152", 2097152, false}, {"", 3000, true}, {"0", 3000, true},
        {"2097153", 3000, true}, {"4294967295", 3000, true},
    };
    for (const Case& c : cases) {
        FakeSettingsColumn column;
        column.Texts[F::SampleCount] = c.text;
        EXPECT_EQ(ReadSampleCount(column, Stored()), c.value) << '"' << c.text << '"';
        EXPECT_EQ(column.Writes, (c.writtenBack ? Writes{{F::SampleCount, "3000"}} : Writes{})) << '"' << c.text << '"';
    }
}

TEST(ReadSampleCount, AfterAFailedCaptureTheFallbackIsZero)
{
    CaptureParameters stored = Stored();
    // Zero is not valid input, but as a stored fallback it is still returned and written.
    stored.SampleCount = 0;
    FakeSettingsColumn column;
    column.Texts[F::SampleCount] = "";
    EXPECT_EQ(ReadSampleCount(column, stored), 0u);
    EXPECT_EQ(column.Texts[F::SampleCount], "0");
}

TEST(ReadThreshold, AnyFiniteValueElseTheStoredOne)
{
    FakeSettingsColumn column;
    // Any text that parses in full to a finite double is used, including exponents and a leading
    // dot.
    column.Texts[F::Threshold] = "1e3";
    EXPECT_EQ(ReadThreshold(column, Stored()), 1000.0);
    column.Texts[F::Threshold] = "-.5";
    EXPECT_EQ(ReadThreshold(column, Stored()), -0.5);
    EXPECT_TRUE(column.Writes.empty());

    // 1E400 overflows to infinity and 1,5 stops at the comma, so both count as unusable, like
    // non-numbers and empty text.
    for (const char* text : {"abc", "", "1E400", "1,5"}) {
        column.Writes.clear();
        column.Texts[F::Threshold] = text;
        EXPECT_EQ(ReadThreshold(column, Stored()), 1.25) << text;
        // The fallback is written with five decimals.
        EXPECT_EQ(column.Writes, (Writes{{F::Threshold, "1.25000"}})) << text;
    }
}

TEST(ReadPrePostCounts, ValidTextsAreUsedUncheckedAndNothingIsWritten)
{
    FakeSettingsColumn column;
    // 4000000 is beyond the sample capacity; these readers do no range check, and
    // ReadCaptureSettings clamps later.
    column.Texts = {{F::PreTriggerCount, "4000000"}, {F::PostTriggerCount, "0"}};
    EXPECT_EQ(ReadPreTriggerCount(column, Stored()), 4000000u);
    EXPECT_EQ(ReadPostTriggerCount(column, Stored()), 0u);
    EXPECT_TRUE(column.Writes.empty());
}

TEST(ReadPrePostCounts, AnUnusableCountRewritesBothFields)
{
    FakeSettingsColumn column;
    // Only the pre count is unusable, yet both fields are written: the stored pre count, then the
    // post count's own text.
    column.Texts = {{F::PreTriggerCount, "x"}, {F::PostTriggerCount, "300"}};
    EXPECT_EQ(ReadPreTriggerCount(column, Stored()), 1000u);
    EXPECT_EQ(column.Writes, (Writes{{F::PreTriggerCount, "1000"}, {F::PostTriggerCount, "300"}}));

    column.Writes.clear();
    column.Texts = {{F::PreTriggerCount, "12"}, {F::PostTriggerCount, ""}};
    EXPECT_EQ(ReadPostTriggerCount(column, Stored()), 2000u);
    EXPECT_EQ(column.Writes, (Writes{{F::PreTriggerCount, "12"}, {F::PostTriggerCount, "2000"}}));
}

TEST(ReadPrePostCounts, BothUnusableWriteTheStoredPairOnce)
{
    // The same two writes happen whichever reader runs: the stored pair, written once, pre before
    // post.
    for (bool pre : {true, false}) {
        FakeSettingsColumn column;
        column.Texts = {{F::PreTriggerCount, ""}, {F::PostTriggerCount, ""}};
        const uint32_t value = pre ? ReadPreTriggerCount(column, Stored()) : ReadPostTriggerCount(column, Stored());
        EXPECT_EQ(value, pre ? 1000u : 2000u);
        EXPECT_EQ(column.Writes, (Writes{{F::PreTriggerCount, "1000"}, {F::PostTriggerCount, "2000"}}));
    }
}

TEST(ClampPrePostCounts, PreGivesWayToPost)
{
    struct Case {
        uint32_t pre;
        uint32_t post;
        PrePostCounts expected;
    };
    // Post is held to 1 to 2097152 first, then pre is cut to the capacity left over, e.g. 2097152
    // - 1500000 = 597152. A zero post becomes 1, and huge inputs give {0, 2097152} without the sum
    // wrapping.
    const Case cases[] = {
        {1000000, 1500000, {597152, 1500000}},
        {0, 0, {0, 1}},
        {2097152, 0, {2097151, 0}},
        {0, 2097153, {0, 2097152}},
        {5, 2097152, {0, 2097152}},
        {4294967294u, 4294967294u, {0, 2097152}},
        {2097151, 1, {2097151, 1}},
        {100, 200, {100, 200}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampPrePostCounts(c.pre, c.post), c.expected) << c.pre << " + " << c.post;
    }
}

class ReadCaptureSettingsTest : public ::testing::Test {
protected:
    FakeSettingsColumn column;

    void SetUp() override
    {
        // Entry 2 gives factor 40; the 33 passed in Read is the user clock factor, used when entry
        // 19 is selected.
        column.Clock = 2;
        column.Texts = {{F::Threshold, "0.5"},        {F::TriggerCount, "3"},   {F::PreTriggerCount, "100"},
                        {F::PostTriggerCount, "200"}, {F::SampleCount, "300"}};
    }

    CaptureParameters Read() { return ReadCaptureSettings(column, 33, Stored()); }
};

TEST_F(ReadCaptureSettingsTest, TriggeredCaptureUsesThePrePostCounts)
{
    column.TriggerType = 1;
    column.Texts[F::SampleCount] = "junk";  // only displays the sum, never read
    const CaptureParameters settings = Read();
    EXPECT_EQ(settings.ClockFactor, 40);
    EXPECT_EQ(settings.TriggerType, 1);
    EXPECT_EQ(settings.Threshold, 0.5);
    EXPECT_EQ(settings.TriggerCount, 3);
    EXPECT_EQ(settings.PreTriggerCount, 100);
    EXPECT_EQ(settings.PostTriggerCount, 200);
    // In a triggered capture the sample count is pre plus post: 100 + 200 = 300.
    EXPECT_EQ(settings.SampleCount, 300u);
    // The clamped pair is written back even when it matches the texts already there.
    EXPECT_EQ(column.Writes, (Writes{{F::PreTriggerCount, "100"}, {F::PostTriggerCount, "200"}}));
}

TEST_F(ReadCaptureSettingsTest, CorrectedCountsAreWrittenBack)
{
    column.TriggerType = 4;
    column.Texts[F::PreTriggerCount] = "1000000";
    column.Texts[F::PostTriggerCount] = "1500000";
    const CaptureParameters settings = Read();
    // The clamp makes pre plus post reach the capacity exactly: 597152 + 1500000 = 2097152.
    EXPECT_EQ(settings.PreTriggerCount, 597152);
    EXPECT_EQ(settings.PostTriggerCount, 1500000);
    EXPECT_EQ(settings.SampleCount, 2097152u);
    EXPECT_EQ(column.Writes, (Writes{{F::PreTriggerCount, "597152"}, {F::PostTriggerCount, "1500000"}}));

    column.Writes.clear();
    column.Texts[F::PreTriggerCount] = "0";
    column.Texts[F::PostTriggerCount] = "0";
    const CaptureParameters empty = Read();
    EXPECT_EQ(empty.PreTriggerCount, 0);
    // A zero post count is raised to 1, giving a one-sample capture.
    EXPECT_EQ(empty.PostTriggerCount, 1);
    EXPECT_EQ(empty.SampleCount, 1u);
    EXPECT_EQ(column.Texts[F::PostTriggerCount], "1");
}

TEST_F(ReadCaptureSettingsTest, EmptyCountFieldsFallBackToTheStoredPair)
{
    column.TriggerType = 1;
    column.Texts[F::PreTriggerCount] = "";
    column.Texts[F::PostTriggerCount] = "";
    const CaptureParameters settings = Read();
    EXPECT_EQ(settings.PreTriggerCount, 1000);
    EXPECT_EQ(settings.PostTriggerCount, 2000);
    EXPECT_EQ(settings.SampleCount, 3000u);
    // The pre reader writes the stored pair; the post reader then reads it back.
    EXPECT_EQ(column.Writes, (Writes{{F::PreTriggerCount, "1000"}, {F::PostTriggerCount, "2000"},
                                     {F::PreTriggerCount, "1000"}, {F::PostTriggerCount, "2000"}}));
}

TEST_F(ReadCaptureSettingsTest, EdgeTriggersIgnoreTheThreshold)
{
    // -1 means no trigger selection and gives the same results as the edge types; stored in a
    // uint8_t it becomes 255.
    for (int type : {5, 6, -1}) {
        column.TriggerType = type;
        column.Texts[F::Threshold] = "abc";
        column.Writes.clear();
        const CaptureParameters settings = Read();
        EXPECT_EQ(settings.TriggerType, static_cast<uint8_t>(type));
        EXPECT_EQ(settings.Threshold, 0.0) << type;
        // The threshold text is not read at all, so its unusable content is neither replaced nor
        // written.
        EXPECT_EQ(column.Texts[F::Threshold], "abc") << type;
        EXPECT_EQ(settings.TriggerCount, 3) << type;
        EXPECT_EQ(settings.SampleCount, 300u) << type;
    }
}

TEST_F(ReadCaptureSettingsTest, UntriggeredCaptureUsesTheSampleCountOnly)
{
    column.TriggerType = 0;
    column.Clock = 19;
    column.Texts[F::Threshold] = "abc";
    column.Texts[F::TriggerCount] = "";
    column.Texts[F::PreTriggerCount] = "";
    column.Texts[F::SampleCount] = "2097153";
    const CaptureParameters settings = Read();
    // Entry 19 is the user clock, so the factor comes from the argument 33.
    EXPECT_EQ(settings.ClockFactor, 33);
    EXPECT_EQ(settings.TriggerType, 0);
    EXPECT_EQ(settings.Threshold, 0.0);
    // Trigger and pre counts are not read in this mode: their empty texts cause no fallback
    // writes, and the values 1 and 0 are used.
    EXPECT_EQ(settings.TriggerCount, 1);
    EXPECT_EQ(settings.PreTriggerCount, 0);
    // The post count takes the whole sample count, here the stored 3000 because 2097153 is
    // refused.
    EXPECT_EQ(settings.PostTriggerCount, 3000);
    EXPECT_EQ(settings.SampleCount, 3000u);
    EXPECT_EQ(column.Writes, (Writes{{F::SampleCount, "3000"}}));
}

TEST_F(ReadCaptureSettingsTest, ClockOfTheSelectedEntry)
{
    // Entries 17 and 18 give the edge factors -1 and -2, and no selection (-1) falls back to
    // factor 40.
    const std::pair<int, int32_t> cases[] = {{0, 10}, {17, -1}, {18, -2}, {19, 33}, {-1, 40}};
    for (const auto& [clock, factor] : cases) {
        column.Clock = clock;
        EXPECT_EQ(Read().ClockFactor, factor) << clock;
    }
}

}  // namespace
}  // namespace krv31q
