/*
 * Maps clock list items to clock factors and back, and formats a factor as frequency text for the
 * user item.
 */
#include "settings/ClockTable.h"

#include "settings/FieldText.h"

namespace krv31q {

int32_t ClockFactorOf(int index, int32_t userClockFactor)
{
    // Checked before the range test because item 19 lies past the 19 fixed entries.
    if (index == UserClockIndex) {
        return userClockFactor;
    }
    if (index < 0 || index >= static_cast<int>(FixedClockEntries.size())) {
        return DefaultClockFactor;
    }
    return FixedClockEntries[static_cast<std::size_t>(index)].Factor;
}

bool IsAcceptedClockFactor(int32_t factor)
{
    return factor == EdgeOnClockFactor || factor == EdgeOffClockFactor ||
           (factor >= MinUserClockFactor && factor <= MaxUserClockFactor);
}

std::string FormatClockFrequency(int32_t factor)
{
    if (factor < 1) {
        return {};
    }
    // Done in 64 bits. Example: factor 40 gives 2,000 ns and 500,000 Hz, which is shown as
    // "500.0000kHz".
    const int64_t periodNs = static_cast<int64_t>(factor) * 50;
    const double hertz = 1e9 / static_cast<double>(periodNs);
    if (hertz >= 1'000'000.0) {
        return FormatFixedText(hertz / 1'000'000.0, 4) + "MHz";
    }
    if (hertz >= 1'000.0) {
        return FormatFixedText(hertz / 1'000.0, 4) + "kHz";
    }
    return FormatFixedText(hertz, 4) + "Hz";
}

ClockSelection ClockSelectionFor(int32_t factor)
{
    for (std::size_t i = 0; i < FixedClockEntries.size(); ++i) {
        if (FixedClockEntries[i].Factor == factor) {
            return {static_cast<int>(i), false, {}};
        }
    }
    // A factor with no fixed entry, such as 30 (666,666.67 Hz), makes item 19 read "666.6667kHz".
    // The edge codes are in the table and resolve to items 17 and 18.
    return {UserClockIndex, true, FormatClockFrequency(factor)};
}

}  // namespace krv31q
