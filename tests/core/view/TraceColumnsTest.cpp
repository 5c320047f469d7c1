/*
 * Checks BuildTraceColumns, which reduces the samples of the current zoom window to a last,
 * minimum and maximum row for each plot column so the trace can be drawn. A plain per-sample
 * oracle computes the same tables. A randomised test then demands an exact match over many plot
 * widths, sample counts and zoom levels. Fixed examples pin four further behaviours: the extra
 * entry past the last column, the staircase drawn when samples are wider than a column, reading no
 * further than the given count, and a plot with no columns.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "TestGeometry.h"
#include "view/TraceColumns.h"
#include "view/ZoomWindow.h"

namespace krv31q {
namespace {

// The per-sample rule written out plainly, one VoltsToY and one column
// computation per sample: the oracle the fast version must match exactly.
TraceColumns PlainTraceColumns(const PlotGeometry& g, const ViewState& view, const double* samples)
{
    const int32_t columns = g.Columns();
    const uint32_t span = view.ZoomSpan();
    // Rows far outside the plot mark a column that has no sample yet. Minimum and last start below
    // the bottom and maximum above the top, so any row inside the plot replaces them.
    const int32_t emptyMin = g.PlotRect.bottom + 1000;
    TraceColumns t;
    // There is one entry more than there are columns, because rounding can put the window's last
    // samples at index `columns`.
    t.ColumnLastY.assign(columns + 1, emptyMin);
    t.ColumnMinY.assign(columns + 1, emptyMin);
    t.ColumnMaxY.assign(columns + 1, g.PlotRect.top - 1000);
    const double ratio = static_cast<double>(columns) / static_cast<double>(span);
    for (uint32_t i = 0; i < span; ++i) {
        // Each sample goes to its nearest column, with halves rounding up. With 10,000 samples on
        // 737 columns, sample 9993 gives 736.98, truncated to 736, and sample 9994 gives 737.06,
        // truncated to 737.
        const auto col = static_cast<int32_t>(std::trunc(i * ratio + 0.5));
        const int32_t y = VoltsToY(g, samples[view.WindowStart + i]);
        t.ColumnLastY[col] = y;
        if (y < t.ColumnMinY[col]) {
            t.ColumnMinY[col] = y;
        }
        if (y > t.ColumnMaxY[col]) {
            t.ColumnMaxY[col] = y;
        }
    }
    // Only columns 1 ... columns-1 are filled and joined; column 0 has no left neighbour, and the
    // extra entry at `columns` keeps just its own samples. A column with no sample repeats the
    // previous column's last row. Every column's range is then widened to take in the previous
    // last row, so neighbouring columns meet with a vertical stroke.
    for (int32_t col = 1; col < columns; ++col) {
        if (t.ColumnMinY[col] == emptyMin) {
            t.ColumnLastY[col] = t.ColumnMinY[col] = t.ColumnMaxY[col] = t.ColumnLastY[col - 1];
        }
        const int32_t p = t.ColumnLastY[col - 1];
        if (p < t.ColumnMinY[col]) {
            t.ColumnMinY[col] = p;
        }
        if (p > t.ColumnMaxY[col]) {
            t.ColumnMaxY[col] = p;
        }
    }
    return t;
}

// A failed ASSERT leaves only this helper, so the calling loop still goes on to check the
// remaining cases.
void ExpectSameTables(const TraceColumns& actual, const TraceColumns& expected, const char* what)
{
    ASSERT_EQ(actual.Size(), expected.Size()) << what;
    for (std::size_t c = 0; c < expected.Size(); ++c) {
        ASSERT_EQ(actual.ColumnLastY[c], expected.ColumnLastY[c]) << what << " column " << c;
        ASSERT_EQ(actual.ColumnMinY[c], expected.ColumnMinY[c]) << what << " column " << c;
        ASSERT_EQ(actual.ColumnMaxY[c], expected.ColumnMaxY[c]) << what << " column " << c;
    }
}

// Noise with spikes past the scale, infinities and values that are not numbers.
std::vector<double> NoisySamples(uint32_t count, uint32_t seed)
{
    // The fixed seed makes each case reproducible. `pick` spans 0 ... 199, so each special value
    // turns up about once in 200 samples, and the rest follow a noisy sine.
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, 4.0);
    std::uniform_int_distribution<int> pick(0, 199);
    std::vector<double> v(count);
    for (uint32_t i = 0; i < count; ++i) {
        switch (pick(rng)) {
        case 0: v[i] = std::numeric_limits<double>::quiet_NaN(); break;
        case 1: v[i] = std::numeric_limits<double>::infinity(); break;
        case 2: v[i] = -std::numeric_limits<double>::infinity(); break;
        case 3: v[i] = 1e300; break;
        case 4: v[i] = -0.0; break;
        default: v[i] = 8.0 * std::sin(i * 0.01) + noise(rng); break;
        }
    }
    return v;
}

TEST(BuildTraceColumns, MatchesThePerSampleRuleOnEveryColumn)
{
    // The cases place 1474 ± 1 samples around two per column and 737 samples at one per column.
    // They also cover a single sample, 93 samples at level 1, a one-column plot, and small plots
    // such as 3 samples on 2 columns or 7 on 10.
    const struct {
        int32_t columns;
        uint32_t count, level, windowStart;
    } cases[] = {
        {737, 10000, 0, 0},   {737, 10000, 3, 4321}, {737, 10000, 7, 9922}, {737, 2097152, 0, 0},
        {737, 2097152, 4, 1000003}, {737, 737, 0, 0}, {737, 1474, 0, 0}, {737, 1473, 0, 0},
        {737, 1475, 0, 0},    {737, 1, 0, 0},        {737, 93, 1, 47},      {999, 123457, 2, 50000},
        {1500, 1000000, 0, 0}, {1, 5000, 0, 0},      {2, 3, 0, 0},          {10, 7, 0, 0},
    };
    for (const auto& c : cases) {
        const PlotGeometry g = test::MakeGeometry(145, 28, c.columns, 574);
        ViewState view;
        BuildZoomTable(view, g, c.count);
        view.ZoomLevel = c.level;
        view.WindowStart = c.windowStart;
        // The oracle reads without any bound, so each case must keep its window inside the
        // samples.
        ASSERT_LE(uint64_t{c.windowStart} + view.ZoomSpan(), c.count);
        // Seeding with count + level gives each case its own fixed noise.
        const std::vector<double> samples = NoisySamples(c.count, c.count + c.level);
        TraceColumns tables;
        BuildTraceColumns(tables, g, view, samples.data(), c.count);
        const TraceColumns expected = PlainTraceColumns(g, view, samples.data());
        ExpectSameTables(tables, expected, (std::to_string(c.columns) + "/" + std::to_string(c.count) + "/" +
                                            std::to_string(c.level)).c_str());
    }
}

class TraceColumnsExample : public ::testing::Test {
protected:
    PlotGeometry g = test::ExampleGeometry();  // 737 columns, rows 27 ... 602
    ViewState view;
    TraceColumns tables;
};

TEST_F(TraceColumnsExample, TheLastSamplesOfAFullWindowFallPastTheLastColumn)
{
    std::vector<double> samples(10000, 0.0);
    std::fill(samples.begin() + 9994, samples.end(), 15.0);
    samples[9993] = -20.0;
    // Zero volts sits on row 315. Columns 0 ... 735 see only 0 V. Column 736 takes samples up to
    // 9993, ending on -20 V, and its join to column 735 brings its minimum back to 315. Samples
    // 9994 ... 9999 round to column 737, which is never joined.
    BuildZoomTable(view, g, 10000);
    BuildTraceColumns(tables, g, view, samples.data(), 10000);
    ASSERT_EQ(tables.Size(), 738u);
    EXPECT_EQ(tables.ColumnLastY[736], 602);  // -20 V on the bottom row
    EXPECT_EQ(tables.ColumnMinY[736], 315);
    EXPECT_EQ(tables.ColumnMaxY[736], 602);
    EXPECT_EQ(tables.ColumnLastY[737], 27);  // the six 15 V samples, never drawn
    EXPECT_EQ(tables.ColumnMinY[737], 27);
    EXPECT_EQ(tables.ColumnMaxY[737], 27);
    for (int c = 0; c < 736; ++c) {
        ASSERT_EQ(tables.ColumnMinY[c], 315) << c;
        ASSERT_EQ(tables.ColumnMaxY[c], 315) << c;
    }
}

TEST_F(TraceColumnsExample, WideSamplesDrawAStaircaseWithVerticalJoins)
{
    // 78 samples on 737 columns: each sample covers 9 or 10 columns.
    std::vector<double> samples(78);
    for (int i = 0; i < 78; ++i) {
        samples[i] = (i % 2 == 0) ? 5.0 : -5.0;
    }
    BuildZoomTable(view, g, 78);
    BuildTraceColumns(tables, g, view, samples.data(), 78);
    const int32_t high = VoltsToY(g, 5.0);
    const int32_t low = VoltsToY(g, -5.0);
    // 737 / 78 is about 9.45 columns per sample. Inside one sample's run, the gap columns copy the
    // last row and stay flat. The first column of each new sample joins it to the previous level,
    // which gives one high-to-low column for each of the 77 changes between 78 alternating
    // samples.
    int joins = 0;
    for (int c = 0; c < 737; ++c) {
        const bool join = tables.ColumnMinY[c] == high && tables.ColumnMaxY[c] == low;
        const bool flat = tables.ColumnMinY[c] == tables.ColumnMaxY[c] &&
                          (tables.ColumnMinY[c] == high || tables.ColumnMinY[c] == low);
        ASSERT_TRUE(join || flat) << c;
        joins += join ? 1 : 0;
    }
    EXPECT_EQ(joins, 77);  // one vertical join per step
    EXPECT_EQ(tables.ColumnMinY[0], high);
    EXPECT_EQ(tables.ColumnMaxY[0], high);
}

TEST_F(TraceColumnsExample, ReadsNothingPastTheSamplesItIsGiven)
{
    BuildZoomTable(view, g, 10000);
    view.ZoomLevel = 1;

    // A window that would reach past the samples (a stale view): only the
    // samples present are read, and the rest repeats the last of them.
    std::vector<double> samples(6000, -11.0);
    // Level 1 spans 5000, so window 4000 asks for 4000 ... 8999 while only 6000 samples exist. The
    // -11 V samples land on the bottom row, 602.
    view.WindowStart = 4000;
    BuildTraceColumns(tables, g, view, samples.data(), static_cast<uint32_t>(samples.size()));
    EXPECT_EQ(tables.ColumnLastY[736], 602);
    EXPECT_FALSE(tables.IsColumnEmpty(736));

    // A window wholly past the samples, or no samples at all: every column empty.
    view.WindowStart = 7000;
    BuildTraceColumns(tables, g, view, samples.data(), static_cast<uint32_t>(samples.size()));
    for (std::size_t c = 0; c < tables.Size(); ++c) {
        ASSERT_TRUE(tables.IsColumnEmpty(c)) << c;
    }
    ViewState none;
    BuildZoomTable(none, g, 0);
    // With no samples, the table still has columns + 1 = 738 entries, and a null pointer is
    // accepted when the count is 0.
    BuildTraceColumns(tables, g, none, nullptr, 0);
    EXPECT_EQ(tables.Size(), 738u);
    EXPECT_TRUE(tables.IsColumnEmpty(0));
}

TEST(BuildTraceColumnsDegenerate, APlotWithoutColumnsKeepsOneEmptyEntry)
{
    // A frame whose left and right are both 50 leaves no columns. The table then keeps a single
    // empty entry rather than none.
    const PlotGeometry g = SetUpPlotGeometry(Rect{0, 0, 100, 100}, Rect{50, 10, 50, 90}, {}, Rect{}, 11, 11);
    ASSERT_LE(g.Columns(), 0);
    ViewState view;
    BuildZoomTable(view, g, 100);
    const std::vector<double> samples(100, 1.0);
    TraceColumns tables;
    BuildTraceColumns(tables, g, view, samples.data(), 100);
    EXPECT_EQ(tables.Size(), 1u);
    EXPECT_TRUE(tables.IsColumnEmpty(0));
}

}  // namespace
}  // namespace krv31q
