/*
 * Writes one capture setting as text into its field of a settings column, with counts through
 * FormatCountText and the threshold through FormatVoltsText.
 */
#include "settings/SettingsWriters.h"

#include "settings/FieldText.h"

namespace krv31q {

void ShowPrePostCounts(SettingsColumn& column, int64_t preTriggerCount, int64_t postTriggerCount)
{
    // The pre-trigger field is set before the post-trigger field, and each gets its own text.
    column.SetFieldText(SettingsField::PreTriggerCount, FormatCountText(preTriggerCount));
    column.SetFieldText(SettingsField::PostTriggerCount, FormatCountText(postTriggerCount));
}

void ShowTriggerCount(SettingsColumn& column, int64_t count)
{
    column.SetFieldText(SettingsField::TriggerCount, FormatCountText(count));
}

void ShowThreshold(SettingsColumn& column, double volts)
{
    column.SetFieldText(SettingsField::Threshold, FormatVoltsText(volts));
}

void ShowSampleCount(SettingsColumn& column, int64_t count)
{
    column.SetFieldText(SettingsField::SampleCount, FormatCountText(count));
}

}  // namespace krv31q
