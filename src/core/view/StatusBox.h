#pragma once
#include <cstdint>
#include <string_view>

#include "view/ViewColours.h"

namespace krv31q {

// The status box below the settings: text and fill per state. State 3 (and
// any other) is the blank box in the button face colour.
struct StatusBoxStyle {
    std::string_view Text;
    bool ButtonFace = false;  // fill with the toolkit's button face colour, not Fill
    Rgb Fill;
};

inline constexpr int32_t StatusStandBy = 0;
inline constexpr int32_t StatusAcquisition = 1;
inline constexpr int32_t StatusWaiting = 2;
inline constexpr int32_t StatusBlank = 3;

constexpr StatusBoxStyle StatusBoxStyleFor(int32_t state)
{
    switch (state) {
    case StatusStandBy: return StatusBoxStyle{"Stand by", false, Rgb{0, 191, 255}};
    case StatusAcquisition: return StatusBoxStyle{"Acquisition", false, Rgb{255, 69, 0}};
    case StatusWaiting: return StatusBoxStyle{"Waiting", false, Rgb{255, 255, 0}};
    default: return StatusBoxStyle{"", true, Rgb{}};
    }
}

}  // namespace krv31q
