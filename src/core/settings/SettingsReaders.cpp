/*
 * Reads the count, threshold and sample count fields when a capture starts. When a text does not
 * parse or is out of range, each reader falls back to the stored parameters and rewrites the field
 * to show that value. Pre and post share one routine that rewrites both count fields together, so
 * a pair that is unusable on both sides is written once.
 */
#include "settings/SettingsReaders.h"

#include <string>

#include "settings/ParseNumberText.h"
#include "settings/SettingsLimits.h"
#include "settings/SettingsWriters.h"

namespace krv31q {

namespace {

// The pre- and post-trigger readers are one rule with the roles exchanged.
// The other field is read directly rather than through its own reader, so that
// when both are unusable the stored pair is written once and the reading ends.
uint32_t ReadPairedCount(SettingsColumn& column, const CaptureParameters& stored, bool pre)
{
    const SettingsField own = pre ? SettingsField::PreTriggerCount : SettingsField::PostTriggerCount;
    const SettingsField other = pre ? SettingsField::PostTriggerCount : SettingsField::PreTriggerCount;
    const int32_t ownStored = pre ? stored.PreTriggerCount : stored.PostTriggerCount;
    const int32_t otherStored = pre ? stored.PostTriggerCount : stored.PreTriggerCount;

    uint32_t value = 0;
    // Any parsed value is returned unclamped; ReadCaptureSettings clamps the pair afterwards.
    if (ParseUnsignedText(column.FieldText(own), value)) {
        return value;
    }
    uint32_t otherParsed = 0;
    // The other field is only parsed, not range-checked, before it is shown again.
    const int64_t otherValue =
        ParseUnsignedText(column.FieldText(other), otherParsed) ? int64_t{otherParsed} : int64_t{otherStored};
    if (pre) {
        // Example: pre "abc", post "500", stored pre 100 shows 100 and 500 and returns 100.
        ShowPrePostCounts(column, ownStored, otherValue);
    } else {
        ShowPrePostCounts(column, otherValue, ownStored);
    }
    return static_cast<uint32_t>(ownStored);
}

}  // namespace

uint32_t ReadPreTriggerCount(SettingsColumn& column, const CaptureParameters& stored)
{
    return ReadPairedCount(column, stored, true);
}

uint32_t ReadPostTriggerCount(SettingsColumn& column, const CaptureParameters& stored)
{
    return ReadPairedCount(column, stored, false);
}

uint32_t ReadTriggerCount(SettingsColumn& column, const CaptureParameters& stored)
{
    const auto fallback = static_cast<uint32_t>(stored.TriggerCount);
    uint32_t value = 0;
    // A parse failure and a range failure are checked separately. The second check catches parsed
    // values such as 0 or 70,000.
    if (!ParseUnsignedText(column.FieldText(SettingsField::TriggerCount), value)) {
        value = fallback;
        ShowTriggerCount(column, stored.TriggerCount);
    }
    if (value < MinTriggerCount || value > MaxTriggerCount) {
        value = fallback;
        ShowTriggerCount(column, stored.TriggerCount);
    }
    return value;
}

double ReadThreshold(SettingsColumn& column, const CaptureParameters& stored)
{
    double volts = 0.0;
    // ParseDecimalText refuses non-finite values, so only a finite text or the stored value is
    // returned.
    if (!ParseDecimalText(column.FieldText(SettingsField::Threshold), volts)) {
        volts = stored.Threshold;
        ShowThreshold(column, stored.Threshold);
    }
    return volts;
}

uint32_t ReadSampleCount(SettingsColumn& column, const CaptureParameters& stored)
{
    uint32_t value = 0;
    if (!ParseUnsignedText(column.FieldText(SettingsField::SampleCount), value)) {
        value = stored.SampleCount;
        ShowSampleCount(column, stored.SampleCount);
    }
    // Parsed counts such as 0 or 3,000,000 also fall back to the stored count.
    if (value < MinSampleCount || value > MaxSampleCount) {
        value = stored.SampleCount;
        ShowSampleCount(column, stored.SampleCount);
    }
    return value;
}

}  // namespace krv31q
