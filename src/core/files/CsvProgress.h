#pragma once
// Progress of a CSV export, one step per block of lines and one for the rest.

#include <chrono>
#include <cstdint>

namespace krv31q {

class CsvProgress {
public:
    virtual ~CsvProgress() = default;
    // Before the first write: the range is 0 ... maximum and the position 0.
    virtual void Start(uint32_t maximum) = 0;
    virtual void Advance(uint32_t position) = 0;
};

// How often a progress display is told at most: often enough to look smooth, rarely
// enough that a fast export does not wait on its progress bar.
inline constexpr std::chrono::milliseconds CsvProgressInterval{5};

// Passes Start on, and Advance only when `interval` has passed since the last one
// passed on, or when it reaches the maximum, so the final position always arrives.
class ThrottledCsvProgress final : public CsvProgress {
public:
    ThrottledCsvProgress(CsvProgress& target, std::chrono::nanoseconds interval);
    void Start(uint32_t maximum) override;
    void Advance(uint32_t position) override;

private:
    CsvProgress& Target;
    std::chrono::nanoseconds Interval;
    uint32_t Maximum = 0;
    std::chrono::steady_clock::time_point LastPassed;
};

}  // namespace krv31q
