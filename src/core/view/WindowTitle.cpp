/*
 * Builds the main window title from the caption, an optional file name, the sampling and trigger
 * list texts and the sample count.
 */
#include "view/WindowTitle.h"

#include "view/ViewText.h"

namespace krv31q {

std::string BuildWindowTitle(std::string_view initialCaption, std::string_view fileName, std::string_view clockText,
                             std::string_view triggerText, const CaptureParameters& parameters)
{
    std::string countText = FormatInteger(parameters.SampleCount);
    std::string trigger(triggerText);
    // With a trigger (TriggerType not 0) the count gains the pre/post split, and the trigger text
    // gains the threshold in volts and the trigger count.
    if (parameters.TriggerType != 0) {
        countText += " (" + FormatInteger(parameters.PreTriggerCount) + "/" +
                     FormatInteger(parameters.PostTriggerCount) + ")";
        trigger += ", " + FormatFixed5(parameters.Threshold) + "V, " + FormatInteger(parameters.TriggerCount);
    }

    std::string title(initialCaption);
    if (!fileName.empty()) {
        title += " - ";
        title += fileName;
    }
    title += " [ Sampling: ";
    title += clockText;
    title += ", " + countText + "  Trigger: " + trigger + " ]";
    return title;
}

}  // namespace krv31q
