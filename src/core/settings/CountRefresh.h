#pragma once
// How the sample count and the total time follow the count fields and the
// clock while the user types. Invalid or out-of-range text leaves the total
// time empty; nothing is reported.

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/SettingsColumn.h"

namespace krv31q {

// pre + post, when both texts are counts (pre at most 2,097,151, post at most
// 2,097,152) and the sum is 1 to 2,097,152.
std::optional<uint32_t> PrePostSampleCount(std::string_view preText, std::string_view postText);

// The count, when the text is a count from 1 to 2,097,152.
std::optional<uint32_t> SampleCountOfText(std::string_view text);

// Text change of the pre- or post-trigger field: writes the sum into the
// sample count field and the total time.
void RefreshPrePost(SettingsColumn& column, int32_t userClockFactor);

// Text change of the sample count field: writes the total time.
void RefreshSampleCount(SettingsColumn& column, int32_t userClockFactor);

// Clock list change, after the user clock dialog if it ran: the total time of
// the count the capture would use, at the selected clock; empty for the edge
// modes.
void RefreshTotalTimeForClock(SettingsColumn& column, int32_t userClockFactor);

}  // namespace krv31q
