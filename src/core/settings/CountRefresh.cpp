/*
 * Recomputes the sample count and total time shown in the column while the user edits the count
 * fields or changes the clock. Each refresh first blanks the total time, so any parse or range
 * failure leaves it empty. The count used depends on the trigger selection: the pre + post pair
 * when a trigger type other than 0 is selected, otherwise the sample count field.
 */
#include "settings/CountRefresh.h"

#include "settings/ClockTable.h"
#include "settings/FieldText.h"
#include "settings/ParseNumberText.h"
#include "settings/SettingsLimits.h"
#include "settings/TimeText.h"

namespace krv31q {

namespace {

void ShowTotalTime(SettingsColumn& column, int32_t userClockFactor, uint32_t count)
{
    // The clock factor is looked up from the current selection on every call, so a changed user
    // factor is picked up.
    const int32_t factor = ClockFactorOf(column.ClockIndex(), userClockFactor);
    column.SetFieldText(SettingsField::TotalTime, FormatTotalTime(factor, count));
}

}  // namespace

std::optional<uint32_t> PrePostSampleCount(std::string_view preText, std::string_view postText)
{
    uint32_t pre = 0;
    uint32_t post = 0;
    if (!ParseUnsignedText(preText, pre) || !ParseUnsignedText(postText, post)) {
        return std::nullopt;
    }
    // Per-field limits are checked before adding, which bounds the sum at 4,194,303 and rules out
    // wrap-around.
    if (pre > MaxPreTriggerCount || post > MaxPostTriggerCount) {
        return std::nullopt;
    }
    const uint32_t sum = pre + post;  // at most 4,194,303
    // Example: pre 0 and post 0 give 0, which is refused; pre 2,097,151 and post 2 give 2,097,153,
    // also refused.
    if (sum < MinSampleCount || sum > MaxSampleCount) {
        return std::nullopt;
    }
    return sum;
}

std::optional<uint32_t> SampleCountOfText(std::string_view text)
{
    uint32_t count = 0;
    if (!ParseUnsignedText(text, count) || count < MinSampleCount || count > MaxSampleCount) {
        return std::nullopt;
    }
    return count;
}

void RefreshPrePost(SettingsColumn& column, int32_t userClockFactor)
{
    // The total time is cleared first so that a failed parse leaves no stale time from the
    // previous text.
    column.SetFieldText(SettingsField::TotalTime, {});
    const std::string pre = column.FieldText(SettingsField::PreTriggerCount);
    const std::string post = column.FieldText(SettingsField::PostTriggerCount);
    const std::optional<uint32_t> count = PrePostSampleCount(pre, post);
    if (!count) {
        return;
    }
    column.SetFieldText(SettingsField::SampleCount, FormatCountText(*count));
    ShowTotalTime(column, userClockFactor, *count);
}

void RefreshSampleCount(SettingsColumn& column, int32_t userClockFactor)
{
    column.SetFieldText(SettingsField::TotalTime, {});
    const std::optional<uint32_t> count = SampleCountOfText(column.FieldText(SettingsField::SampleCount));
    if (count) {
        ShowTotalTime(column, userClockFactor, *count);
    }
}

void RefreshTotalTimeForClock(SettingsColumn& column, int32_t userClockFactor)
{
    column.SetFieldText(SettingsField::TotalTime, {});
    const int clockIndex = column.ClockIndex();
    // The edge modes have no period, so no total time can be computed for them.
    if (clockIndex == EdgeOnClockIndex || clockIndex == EdgeOffClockIndex) {
        return;
    }
    std::optional<uint32_t> count;
    // Any index other than 0, including -1, uses the pre/post pair, the same choice
    // ReadCaptureSettings makes.
    if (column.TriggerTypeIndex() != 0) {
        const std::string pre = column.FieldText(SettingsField::PreTriggerCount);
        const std::string post = column.FieldText(SettingsField::PostTriggerCount);
        count = PrePostSampleCount(pre, post);
    } else {
        count = SampleCountOfText(column.FieldText(SettingsField::SampleCount));
    }
    if (count) {
        column.SetFieldText(SettingsField::TotalTime,
                            FormatTotalTime(ClockFactorOf(clockIndex, userClockFactor), *count));
    }
}

}  // namespace krv31q
