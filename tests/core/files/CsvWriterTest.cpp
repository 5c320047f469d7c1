/*
 * Tests WriteCsvLines and ThrottledCsvProgress against in-memory doubles. RecordingSink keeps
 * every chunk it is given and can fail the n-th one, and RecordingProgress records each Start and
 * Advance in order. The expected text always comes from snprintf, so the writer has to match
 * printf byte for byte. The chunk sizes pin down the output shape: whole blocks of 64 lines first,
 * then one line per write, with one progress step per block plus one for the whole tail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "files/CsvProgress.h"
#include "files/CsvWriter.h"

namespace krv31q {
namespace {

struct RecordingSink final : CsvSink {
    bool Write(const char* data, std::size_t size) override
    {
        Writes.emplace_back(data, size);
        // The FailAt-th write is still recorded but returns false: with FailAt 3 the first two
        // succeed and the third fails; -1 never fails.
        return FailAt < 0 || static_cast<int>(Writes.size()) < FailAt;
    }
    std::string Joined() const
    {
        std::string all;
        for (const std::string& w : Writes) {
            all += w;
        }
        return all;
    }
    std::vector<std::string> Writes;
    int FailAt = -1;  // the n-th write (1-based) fails
};

struct RecordingProgress final : CsvProgress {
    void Start(uint32_t maximum) override { Events.push_back({'S', maximum}); }
    void Advance(uint32_t position) override { Events.push_back({'A', position}); }
    std::vector<std::pair<char, uint32_t>> Events;
};

// Expected events when nothing is throttled: Start(maximum), then Advance 1 through maximum; for 0
// this is Start(0) alone.
std::vector<std::pair<char, uint32_t>> EveryStep(uint32_t maximum)
{
    std::vector<std::pair<char, uint32_t>> events{{'S', maximum}};
    for (uint32_t p = 1; p <= maximum; ++p) {
        events.push_back({'A', p});
    }
    return events;
}

std::size_t LineCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The reference line: index k minus pre as a 64-bit integer, a comma, five decimals and CR LF.
std::string PrintfLines(const std::vector<double>& samples, int32_t pre)
{
    std::string text;
    char line[400];
    for (std::size_t k = 0; k < samples.size(); ++k) {
        std::snprintf(line, sizeof line, "%" PRId64 ",%.5f\r\n", static_cast<int64_t>(k) - pre, samples[k]);
        text += line;
    }
    return text;
}

TEST(CsvWriter, BlocksOfSixtyFourThenSingleLines)
{
    struct Case {
        uint32_t count;
        int32_t pre;
        uint32_t blocks;
        uint32_t singles;
        uint32_t progressMaximum;
    };
    // For 100 samples, one block of 64 is written and the other 36 lines go out singly, and
    // progress counts the block plus one step for the tail, giving 2; an empty input writes
    // nothing but still starts progress at 0.
    const Case cases[] = {
        {100, 30, 1, 36, 2},
        {128, 0, 2, 0, 2},
        {63, 0, 0, 63, 1},
        {64, 64, 1, 0, 1},
        {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<double> samples(c.count);
        for (uint32_t k = 0; k < c.count; ++k) {
            samples[k] = -3.3 + 0.123456 * k;
        }
        RecordingSink sink;
        RecordingProgress progress;
        ASSERT_TRUE(WriteCsvLines(sink, samples.data(), c.count, c.pre, &progress)) << c.count;
        EXPECT_EQ(sink.Joined(), PrintfLines(samples, c.pre)) << c.count;
        ASSERT_EQ(sink.Writes.size(), c.blocks + c.singles) << c.count;
        for (uint32_t w = 0; w < sink.Writes.size(); ++w) {
            // The first `blocks` writes must hold 64 lines each and every later write exactly one.
            EXPECT_EQ(LineCount(sink.Writes[w]), w < c.blocks ? 64u : 1u) << c.count << " write " << w;
        }
        EXPECT_EQ(progress.Events, EveryStep(c.progressMaximum)) << c.count;
    }
}

TEST(CsvWriter, IndicesBeyondThirtyTwoBitsArePrintedAsTheyAre)
{
    struct Case {
        int32_t pre;
        const char* first;
        const char* last;
    };
    // The index k - pre needs 64 bits: pre = INT32_MIN makes the first index 2147483648 and pre =
    // INT32_MAX makes it -2147483647, both outside int32 after the subtraction.
    const Case cases[] = {
        {std::numeric_limits<int32_t>::min(), "2147483648,", "2147483650,"},
        {std::numeric_limits<int32_t>::max(), "-2147483647,", "-2147483645,"},
        {2097157, "-2097157,", "-2097155,"},  // beyond the sample count: only negative indices
        {0, "0,", "2,"},
    };
    const std::vector<double> samples = {1.0, 2.0, 3.0};
    for (const Case& c : cases) {
        RecordingSink sink;
        ASSERT_TRUE(WriteCsvLines(sink, samples.data(), 3, c.pre, nullptr));
        ASSERT_EQ(sink.Writes.size(), 3u);
        EXPECT_EQ(sink.Writes.front().substr(0, sink.Writes.front().find(',') + 1), c.first);
        EXPECT_EQ(sink.Writes.back().substr(0, sink.Writes.back().find(',') + 1), c.last);
    }
}

TEST(CsvWriter, StopsAtFirstFailedWrite)
{
    const std::vector<double> samples(200, 1.0);
    for (int failAt : {1, 3, 5}) {  // a block, the first single line, a later one
        RecordingSink sink;
        sink.FailAt = failAt;
        RecordingProgress progress;
        EXPECT_FALSE(WriteCsvLines(sink, samples.data(), 200, 0, &progress)) << failAt;
        // Writing stops at the failing call: no write is attempted after it.
        EXPECT_EQ(sink.Writes.size(), static_cast<std::size_t>(failAt));
        // 200 samples make four progress steps, three blocks and the tail, so after any of these
        // failures the final Advance(4) must not have been reported.
        EXPECT_NE(progress.Events.back(), (std::pair<char, uint32_t>{'A', 4})) << failAt;
    }
}

TEST(CsvProgressThrottle, PassesFinalPositionAlwaysAndOthersByInterval)
{
    RecordingProgress everyStep;
    // A zero interval lets every position through.
    ThrottledCsvProgress unthrottled(everyStep, std::chrono::nanoseconds(0));
    RecordingProgress sparse;
    // With an hour's interval, only Start and the final position 10 get through during the test;
    // positions 1 to 9 are dropped.
    ThrottledCsvProgress throttled(sparse, std::chrono::hours(1));
    for (CsvProgress* p : {static_cast<CsvProgress*>(&unthrottled), static_cast<CsvProgress*>(&throttled)}) {
        p->Start(10);
        for (uint32_t position = 1; position <= 10; ++position) {
            p->Advance(position);
        }
    }
    EXPECT_EQ(everyStep.Events, EveryStep(10));
    EXPECT_EQ(sparse.Events, (std::vector<std::pair<char, uint32_t>>{{'S', 10}, {'A', 10}}));
}

}  // namespace
}  // namespace krv31q
