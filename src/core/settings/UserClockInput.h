#pragma once
// The factor field of the user clock dialog: OK is offered exactly while the
// text is a factor from 10 to 2,097,152.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace krv31q {

struct UserClockChoice {
    uint32_t Factor = 0;
    std::string FrequencyText;  // FormatClockFrequency of Factor
};

// The factor and its frequency text, or nothing when the text is not a
// number or the factor is outside 10 to 2,097,152.
std::optional<UserClockChoice> ParseUserClockFactor(std::string_view text);

}  // namespace krv31q
