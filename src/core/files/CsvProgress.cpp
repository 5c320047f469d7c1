/*
 * Throttles progress reports: Start resets the clock and passes through, while Advance is
 * forwarded only after the interval or at the maximum.
 */
#include "files/CsvProgress.h"

namespace krv31q {

ThrottledCsvProgress::ThrottledCsvProgress(CsvProgress& target, std::chrono::nanoseconds interval)
    : Target(target), Interval(interval)
{
}

void ThrottledCsvProgress::Start(uint32_t maximum)
{
    Maximum = maximum;
    LastPassed = std::chrono::steady_clock::now();
    Target.Start(maximum);
}

void ThrottledCsvProgress::Advance(uint32_t position)
{
    const auto now = std::chrono::steady_clock::now();
    // With Maximum 3, for example, Advance(3) always passes, so the display ends full however fast
    // the export ran.
    if (position >= Maximum || now - LastPassed >= Interval) {
        LastPassed = now;
        Target.Advance(position);
    }
}

}  // namespace krv31q
