/*
 * Tests how a capture is reduced to one trace segment per plot column. BuildColumnSampleMap gives
 * each column the last sample index that rounds onto it, carrying the previous index through
 * columns no sample reaches. BuildLiveColumn reads from the previous column's map entry to just
 * before its own and fills the minimum, maximum and last row tables in TraceColumns. A column
 * needs only the samples up to its own map entry, which the test imitates by passing a copy cut to
 * that length.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "TestGeometry.h"
#include "view/LiveColumns.h"

namespace krv31q {
namespace {

// The map built sample by sample, as plainly as it can be written.
std::vector<int32_t> PlainColumnSampleMap(int32_t columns, uint32_t count)
{
    // Columns that no sample reaches hold −1 until the fill pass below. With no samples, every
    // entry stays −1.
    std::vector<int32_t> map(columns, -1);
    const double ratio = static_cast<double>(columns) / static_cast<double>(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Each sample goes to the column nearest i × columns / count, with halves rounding up. A
        // later sample overwrites an earlier one, so each column keeps its last sample. With 737
        // columns and 10,000 samples, sample 6 gives 0.94 and stays in column 0, while sample 7
        // gives 1.016 and lands in column 1.
        const auto col = static_cast<int64_t>(std::trunc(i * ratio + 0.5));
        // A sample that rounds to the column count itself is dropped. With 10,000 samples, samples
        // 9994 to 9999 round to 737, so column 736 ends at 9993.
        if (col < columns) {
            map[col] = static_cast<int32_t>(i);
        }
    }
    // With fewer samples than columns, the gaps repeat the index before them. With 100 samples,
    // sample 1 first lands on column 7, so columns 1 to 6 repeat sample 0.
    for (int32_t col = 1; col < columns; ++col) {
        if (map[col] == -1) {
            map[col] = map[col - 1];
        }
    }
    return map;
}

TEST(BuildColumnSampleMap, WorkedExamples)
{
    std::vector<int32_t> map;
    BuildColumnSampleMap(map, 737, 10000);
    ASSERT_EQ(map.size(), 737u);
    EXPECT_EQ(map[0], 6);
    EXPECT_EQ(map[1], 20);
    EXPECT_EQ(map[2], 33);
    EXPECT_EQ(map[735], 9979);
    EXPECT_EQ(map[736], 9993);

    BuildColumnSampleMap(map, 737, 100);
    for (int c = 0; c <= 6; ++c) {
        EXPECT_EQ(map[c], 0) << c;
    }
    for (int c = 7; c <= 9; ++c) {
        EXPECT_EQ(map[c], 1) << c;
    }
    EXPECT_EQ(map[730], 99);
    EXPECT_EQ(map[736], 99);
}

TEST(BuildColumnSampleMap, MatchesThePerSampleRule)
{
    // The counts include values just below, at and above 737 and twice 737, as well as very large
    // and very small captures. Each one is compared with the plain per-sample rule.
    for (const int32_t columns : {1, 2, 737, 999, 1200}) {
        for (const uint32_t count : {1u, 2u, 300u, 736u, 737u, 738u, 1473u, 1474u, 1475u, 10301u, 2097152u}) {
            std::vector<int32_t> map;
            BuildColumnSampleMap(map, columns, count);
            ASSERT_EQ(map, PlainColumnSampleMap(columns, count)) << columns << "/" << count;
        }
    }
}

TEST(BuildColumnSampleMap, NoSamplesOrNoColumns)
{
    // With no samples the map is resized to the column count and refilled with −1, which replaces
    // the earlier 42s. With no columns it is emptied.
    std::vector<int32_t> map(5, 42);
    BuildColumnSampleMap(map, 737, 0);
    ASSERT_EQ(map.size(), 737u);
    EXPECT_TRUE(std::all_of(map.begin(), map.end(), [](int32_t e) { return e == -1; }));
    BuildColumnSampleMap(map, 0, 100);
    EXPECT_TRUE(map.empty());
}

TEST(BuildLiveColumn, EachColumnReadsOnlyStoredSamplesAndJoinsTheColumnBefore)
{
    const PlotGeometry g = test::ExampleGeometry();
    const uint32_t count = 10000;
    std::vector<double> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        samples[i] = 10.0 * std::sin(i * 0.003) + ((i % 7 == 0) ? 0.5 : 0.0);
    }
    std::vector<int32_t> map;
    BuildColumnSampleMap(map, g.Columns(), count);

    TraceColumns tables;
    for (int32_t k = 0; k + 1 < g.Columns(); ++k) {
        // Only the samples the monitor waits for exist, so reading past them
        // is caught by the sanitizers; the values show any wrong range.
        const std::vector<double> stored(samples.begin(), samples.begin() + map[k] + 1);
        BuildLiveColumn(tables, g, map, stored.data(), k);

        // Column k should cover samples from the previous column's map entry up to one before its
        // own entry. When that range would be empty it covers just the first sample, and column 0
        // starts at sample 0.
        const int32_t first = k == 0 ? 0 : map[k - 1];
        const int32_t last = std::max(first, map[k] - 1);
        int32_t lo = VoltsToY(g, samples[first]);
        int32_t hi = lo;
        for (int32_t i = first; i <= last; ++i) {
            lo = std::min(lo, VoltsToY(g, samples[i]));
            hi = std::max(hi, VoltsToY(g, samples[i]));
        }
        // The minimum and maximum also take in the previous column's last row, so each segment
        // joins the one before it.
        if (k > 0) {
            lo = std::min(lo, tables.ColumnLastY[k - 1]);
            hi = std::max(hi, tables.ColumnLastY[k - 1]);
        }
        ASSERT_EQ(tables.ColumnLastY[k], VoltsToY(g, samples[last])) << k;
        ASSERT_EQ(tables.ColumnMinY[k], lo) << k;
        ASSERT_EQ(tables.ColumnMaxY[k], hi) << k;
    }
    // The tables hold 738 entries, one more than the plot's 737 columns.
    EXPECT_EQ(tables.Size(), 738u);
}

TEST(BuildLiveColumn, AnEmptyMapOrAColumnOutsideThePlotReadsNothing)
{
    const PlotGeometry g = test::ExampleGeometry();
    std::vector<int32_t> map;
    BuildColumnSampleMap(map, g.Columns(), 0);
    TraceColumns tables;
    for (const int32_t k : {0, 1, 736}) {
        // With the all −1 map built for zero samples, BuildLiveColumn reads nothing, even from a
        // null pointer, and leaves the column empty.
        BuildLiveColumn(tables, g, map, nullptr, k);
        EXPECT_TRUE(tables.IsColumnEmpty(k)) << k;
    }
    BuildColumnSampleMap(map, g.Columns(), 100);
    const std::vector<double> samples(100, 1.0);
    // Columns −1 and 737 lie outside the plot, and a three-entry map does not reach column 10, so
    // column 10 stays empty.
    BuildLiveColumn(tables, g, map, samples.data(), -1);
    BuildLiveColumn(tables, g, map, samples.data(), 737);
    BuildLiveColumn(tables, g, std::vector<int32_t>(3, 0), samples.data(), 10);
    EXPECT_TRUE(tables.IsColumnEmpty(10));

    // 100 samples: column 8 repeats column 7's last sample (index 1).
    BuildLiveColumn(tables, g, map, samples.data(), 7);
    BuildLiveColumn(tables, g, map, samples.data(), 8);
    // Column 8's map entry equals column 7's, both being 1, so its range is just sample 1, and its
    // row is VoltsToY of 1.0.
    EXPECT_EQ(tables.ColumnLastY[8], VoltsToY(g, 1.0));
}

}  // namespace
}  // namespace krv31q
