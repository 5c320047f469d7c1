#pragma once
#include <array>
#include <cstdint>

namespace krv31q {

// The zoom window (a run of consecutive samples shown across the plot) and the
// cursor. While a capture is shown:
//   0 <= WindowStart <= SampleCount - ZoomSpan()
//   WindowStart <= CursorIndex <= WindowStart + ZoomSpan()
// so the cursor may stand one index past the window's last sample.
struct ViewState {
    std::array<uint32_t, 32> ZoomSpans{};  // window length per zoom level
    uint32_t ZoomLevel = 0;
    uint32_t ZoomLevelMax = 0;
    bool ZoomEnabled = false;
    uint32_t WindowStart = 0;  // sample shown at the plot's first column
    uint32_t CursorIndex = 0;
    uint32_t PreviousCursorIndex = 0;

    // ZoomSpans[ZoomLevel]; a level past the table reads its last entry.
    uint32_t ZoomSpan() const { return ZoomSpans[ZoomLevel < ZoomSpans.size() ? ZoomLevel : ZoomSpans.size() - 1]; }
};

}  // namespace krv31q
