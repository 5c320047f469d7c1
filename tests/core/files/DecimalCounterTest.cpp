#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "files/DecimalCounter.h"

namespace krv31q {
namespace {

// Every step must give the same text as a fresh conversion, across zero, across
// every change of digit count, and at the 32- and 64-bit ends.
TEST(DecimalCounter, EachStepMatchesConversion)
{
    struct Run {
        int64_t start;
        int64_t steps;
    };
    const Run runs[] = {
        {-100005, 200011},
        {-2147483648LL, 30},
        {2147483640LL, 30},
        {9999999990LL, 20},
        {-10000000001LL, 5},
        {std::numeric_limits<int64_t>::min(), 3},
        {std::numeric_limits<int64_t>::max() - 3, 3},
    };
    for (const Run& run : runs) {
        DecimalCounter counter(run.start);
        for (int64_t i = 0; i < run.steps; ++i) {
            const int64_t value = run.start + i;
            char mine[DecimalCounter::TextMax];
            char theirs[24];
            const std::string got(mine, counter.Write(mine));
            const std::string want(theirs, std::to_chars(theirs, theirs + sizeof theirs, value).ptr);
            ASSERT_EQ(got, want) << "from " << run.start;
            counter.Step();
        }
    }
}

}  // namespace
}  // namespace krv31q
