#pragma once
// The settings a capture is made with, read from the settings column when the
// capture starts, with the counts corrected into what the recorder can take.

#include <cstdint>

#include "app/CaptureRecord.h"
#include "settings/SettingsColumn.h"

namespace krv31q {

struct PrePostCounts {
    uint32_t Pre = 0;
    uint32_t Post = 0;
    bool operator==(const PrePostCounts&) const = default;
};

// Pre at most 2,097,151 and post at most 2,097,152; when their sum exceeds
// 2,097,152 the pre-trigger count gives way; a zero sum becomes post 1.
PrePostCounts ClampPrePostCounts(uint32_t pre, uint32_t post);

// Reads clock, trigger type and the fields that the trigger type uses, falls
// back to `stored` for unusable texts and writes corrected counts back into
// the fields. `userClockFactor` is what item 19 of the clock list stands for.
// Always pre + post = sample count; without a trigger pre is 0.
CaptureParameters ReadCaptureSettings(SettingsColumn& column, int32_t userClockFactor,
                                      const CaptureParameters& stored);

}  // namespace krv31q
