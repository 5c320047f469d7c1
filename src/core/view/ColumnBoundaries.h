#pragma once
#include <cmath>
#include <cstdint>

namespace krv31q {

// Sample i of a run of `span` samples spread over `columns` plot columns falls
// into column trunc(i x ratio + 0.5), ratio = columns / span in double
// precision. Both the trace tables and the live column map use this rule and
// must agree with it to the last sample, so it lives here once.

inline int64_t ColumnOf(uint64_t i, double ratio)
{
    return static_cast<int64_t>(static_cast<double>(i) * ratio + 0.5);
}

// The first index in lo ... n whose column is at least c (n if none), for
// lo <= n with ColumnOf(lo - 1) < c when lo > 0. ColumnOf is monotonic in i (every
// step of it rounds monotonically), so an estimate corrected against the
// rule itself is the exact boundary; the estimate is seldom off by one.
inline uint64_t FirstIndexAtColumn(int64_t c, uint64_t lo, uint64_t n, double ratio)
{
    const double estimate = std::ceil((static_cast<double>(c) - 0.5) / ratio);
    uint64_t i = estimate <= static_cast<double>(lo)  ? lo
                 : estimate >= static_cast<double>(n) ? n
                                                      : static_cast<uint64_t>(estimate);
    while (i > lo && ColumnOf(i - 1, ratio) >= c) {
        --i;
    }
    while (i < n && ColumnOf(i, ratio) < c) {
        ++i;
    }
    return i;
}

}  // namespace krv31q
