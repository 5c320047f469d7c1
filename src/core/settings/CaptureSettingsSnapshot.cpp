/*
 * Builds the parameters of a capture from the settings column. It reads only the fields that the
 * chosen trigger type uses. The pre- and post-trigger counts are clamped so that their sum fits
 * the recorder. Unusable texts fall back to `stored` through the readers, and the clamped counts
 * are written back to the column.
 */
#include "settings/CaptureSettingsSnapshot.h"

#include "settings/ClockTable.h"
#include "settings/SettingsLimits.h"
#include "settings/SettingsReaders.h"
#include "settings/SettingsWriters.h"
#include "settings/TriggerTypes.h"

namespace krv31q {

PrePostCounts ClampPrePostCounts(uint32_t pre, uint32_t post)
{
    if (pre > MaxPreTriggerCount) {
        pre = MaxPreTriggerCount;
    }
    if (post > MaxPostTriggerCount) {
        post = MaxPostTriggerCount;
    }
    // Both bounded above, so the sum cannot wrap.
    if (pre + post > MaxSampleCount) {
        // Example: pre 2,000,000 and post 500,000 sum to 2,500,000, so pre becomes 2,097,152 −
        // 500,000 = 1,597,152. Post is at most the maximum, so this cannot go below zero.
        pre = MaxSampleCount - post;
    } else if (pre + post == 0) {
        // A zero sum would capture nothing, so one post-trigger sample is forced.
        post = 1;
    }
    return {pre, post};
}

CaptureParameters ReadCaptureSettings(SettingsColumn& column, int32_t userClockFactor,
                                      const CaptureParameters& stored)
{
    CaptureParameters settings;
    settings.ClockFactor = ClockFactorOf(column.ClockIndex(), userClockFactor);
    // The list index as a byte: no selection (-1) reads as 255, a trigger type.
    settings.TriggerType = static_cast<uint8_t>(column.TriggerTypeIndex());
    // These are the values for a capture without a trigger; the trigger branch overwrites them.
    settings.Threshold = 0.0;
    settings.TriggerCount = 1;
    settings.PreTriggerCount = 0;
    settings.PostTriggerCount = 1;

    // Type 0 means no trigger. Any other value, including 255 for no selection, reads the trigger
    // fields, so only the fields in use can be rewritten.
    if (settings.TriggerType != 0) {
        if (UsesThreshold(settings.TriggerType)) {
            settings.Threshold = ReadThreshold(column, stored);
        }
        settings.TriggerCount = static_cast<int32_t>(ReadTriggerCount(column, stored));
        const uint32_t pre = ReadPreTriggerCount(column, stored);
        const uint32_t post = ReadPostTriggerCount(column, stored);
        const PrePostCounts counts = ClampPrePostCounts(pre, post);
        ShowPrePostCounts(column, counts.Pre, counts.Post);
        settings.PreTriggerCount = static_cast<int32_t>(counts.Pre);
        settings.PostTriggerCount = static_cast<int32_t>(counts.Post);
        settings.SampleCount = counts.Pre + counts.Post;
    } else {
        // Without a trigger the whole sample count is post-trigger, which keeps pre + post equal
        // to the sample count.
        settings.SampleCount = ReadSampleCount(column, stored);
        settings.PreTriggerCount = 0;
        settings.PostTriggerCount = static_cast<int32_t>(settings.SampleCount);
    }
    return settings;
}

}  // namespace krv31q
