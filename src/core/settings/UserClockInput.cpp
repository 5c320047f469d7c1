/*
 * Parses the user clock dialog's factor text and pairs an accepted factor with its frequency text.
 */
#include "settings/UserClockInput.h"

#include "settings/ClockTable.h"
#include "settings/ParseNumberText.h"

namespace krv31q {

std::optional<UserClockChoice> ParseUserClockFactor(std::string_view text)
{
    uint32_t factor = 0;
    if (!ParseUnsignedText(text, factor)) {
        return std::nullopt;
    }
    // The range check is done on the unsigned value, so any parsed number above the maximum is
    // rejected before the cast to int32_t.
    if (factor < static_cast<uint32_t>(MinUserClockFactor) || factor > static_cast<uint32_t>(MaxUserClockFactor)) {
        return std::nullopt;
    }
    return UserClockChoice{factor, FormatClockFrequency(static_cast<int32_t>(factor))};
}

}  // namespace krv31q
