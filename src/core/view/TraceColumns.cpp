#include "view/TraceColumns.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "view/ColumnBoundaries.h"
#include "view/VoltScale.h"

namespace krv31q {

namespace {

struct Extremes {
    double Max;
    double Min;
};

// Largest and smallest value of p[0 .. count - 1], count >= 1, with a value
// that is not a number taken as 0 V (the row VoltScale gives it).
#if defined(__SSE2__)
// MAXPD(v, m) is v > m ? v : m and MINPD(v, m) is v < m ? v : m, so a NaN
// sample leaves the extremes as they are; CMPUNORDPD marks it, and 0 V joins
// the extremes once at the end. Eight lanes in four registers keep the
// comparisons out of one dependency chain.
Extremes ReduceRange(const double* p, std::size_t count)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    __m128d mx[4], mn[4], nan[4];
    for (int l = 0; l < 4; ++l) {
        mx[l] = _mm_set1_pd(-inf);
        mn[l] = _mm_set1_pd(inf);
        nan[l] = _mm_setzero_pd();
    }
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        for (int l = 0; l < 4; ++l) {
            const __m128d v = _mm_loadu_pd(p + i + 2 * l);
            mx[l] = _mm_max_pd(v, mx[l]);
            mn[l] = _mm_min_pd(v, mn[l]);
            nan[l] = _mm_or_pd(nan[l], _mm_cmpunord_pd(v, v));
        }
    }
    for (int l = 1; l < 4; ++l) {
        mx[0] = _mm_max_pd(mx[l], mx[0]);
        mn[0] = _mm_min_pd(mn[l], mn[0]);
        nan[0] = _mm_or_pd(nan[l], nan[0]);
    }
    double high = std::max(_mm_cvtsd_f64(mx[0]), _mm_cvtsd_f64(_mm_unpackhi_pd(mx[0], mx[0])));
    double low = std::min(_mm_cvtsd_f64(mn[0]), _mm_cvtsd_f64(_mm_unpackhi_pd(mn[0], mn[0])));
    bool anyNan = _mm_movemask_pd(nan[0]) != 0;
    for (; i < count; ++i) {
        const double v = p[i];
        high = v > high ? v : high;
        low = v < low ? v : low;
        anyNan = anyNan || v != v;
    }
    if (anyNan) {
        high = std::max(high, 0.0);
        low = std::min(low, 0.0);
    }
    return Extremes{high, low};
}
#else
// Four independent lanes keep the comparisons out of one dependency chain.
Extremes ReduceRange(const double* p, std::size_t count)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    double mx[4] = {-inf, -inf, -inf, -inf};
    double mn[4] = {inf, inf, inf, inf};
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        for (int lane = 0; lane < 4; ++lane) {
            double v = p[i + lane];
            v = v == v ? v : 0.0;
            mx[lane] = v > mx[lane] ? v : mx[lane];
            mn[lane] = v < mn[lane] ? v : mn[lane];
        }
    }
    for (; i < count; ++i) {
        double v = p[i];
        v = v == v ? v : 0.0;
        mx[0] = v > mx[0] ? v : mx[0];
        mn[0] = v < mn[0] ? v : mn[0];
    }
    return Extremes{std::max(std::max(mx[0], mx[1]), std::max(mx[2], mx[3])),
                    std::min(std::min(mn[0], mn[1]), std::min(mn[2], mn[3]))};
}
#endif

}  // namespace

void TraceColumns::Reset(const PlotGeometry& geometry)
{
    const std::size_t size = static_cast<std::size_t>(std::max(geometry.Columns(), 0)) + 1;
    const int32_t emptyMin = geometry.PlotRect.bottom + 1000;
    ColumnLastY.assign(size, emptyMin);
    ColumnMinY.assign(size, emptyMin);
    ColumnMaxY.assign(size, geometry.PlotRect.top - 1000);
}

void BuildTraceColumns(TraceColumns& tables, const PlotGeometry& geometry, const ViewState& view,
                       const double* samples, uint32_t sampleCount)
{
    const int32_t columns = geometry.Columns();
    tables.Reset(geometry);
    const int32_t emptyMin = geometry.PlotRect.bottom + 1000;

    const uint64_t span = view.ZoomSpan();
    const uint64_t start = view.WindowStart;
    const uint64_t available = sampleCount > start ? sampleCount - start : 0;
    const uint64_t n = std::min(span, available);
    if (columns <= 0 || n == 0) {
        return;
    }

    // Every sample of a column maps through the same monotonic VoltsToY, so
    // the column's highest row is that of its largest value and its lowest
    // row that of its smallest: one conversion per column instead of one per
    // sample. Comparing both ends also covers a scale turned upside down.
    const VoltScale scale = MakeVoltScale(geometry.PlotRect);
    const double ratio = static_cast<double>(columns) / static_cast<double>(span);
    const double* window = samples + start;
    uint64_t begin = 0;
    for (int64_t col = 0; col <= columns && begin < n; ++col) {
        const uint64_t end = col == columns ? n : FirstIndexAtColumn(col + 1, begin, n, ratio);
        if (begin < end) {
            const Extremes e = ReduceRange(window + begin, end - begin);
            const int32_t yOfMax = scale.ToY(e.Max);
            const int32_t yOfMin = scale.ToY(e.Min);
            tables.ColumnLastY[col] = scale.ToY(window[end - 1]);
            tables.ColumnMinY[col] = std::min(yOfMax, yOfMin);
            tables.ColumnMaxY[col] = std::max(yOfMax, yOfMin);
        }
        begin = end;
    }

    for (int32_t col = 1; col < columns; ++col) {
        const int32_t p = tables.ColumnLastY[col - 1];
        if (tables.ColumnMinY[col] == emptyMin) {
            tables.ColumnLastY[col] = p;
            tables.ColumnMinY[col] = p;
            tables.ColumnMaxY[col] = p;
        }
        tables.ColumnMinY[col] = std::min(tables.ColumnMinY[col], p);
        tables.ColumnMaxY[col] = std::max(tables.ColumnMaxY[col], p);
    }
}

}  // namespace krv31q
