#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace krv31q {

struct Rgb {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;

    bool operator==(const Rgb&) const = default;
};

// Colours of the plot. The dialog background, the label backgrounds and the
// blank status box use the toolkit's button face colour, which is not fixed here.
inline constexpr Rgb PlotBackgroundColour{0, 0, 0};
inline constexpr Rgb OutlineColour{128, 128, 128};  // plot frame, group boxes, status box
inline constexpr Rgb GridColour{168, 168, 168};     // voltage grid and time tick lines
inline constexpr Rgb TraceColour{0, 255, 0};
inline constexpr Rgb TriggerLineColour{255, 255, 0};
inline constexpr Rgb CursorLineColour{255, 0, 0};
inline constexpr Rgb TextColour{0, 0, 0};

// The cursor marker, 11 x 11 pixels, top row first: R red, K black, G grey.
inline constexpr std::array<std::string_view, 11> MarkerPattern = {
    "GKKKKKKKKKG",
    "KKRRRRRRRKK",
    "KRRRRRRRRRK",
    "KRRRRRRRRRK",
    "KRRRRRRRRRK",
    "KRRRRRRRRRK",
    "KRRRRRRRRRK",
    "KRRRRRRRRRK",
    "KRRRRRRRRRK",
    "KKRRRRRRRKK",
    "GKKKKKKKKKG",
};
inline constexpr int32_t MarkerWidth = 11;
inline constexpr int32_t MarkerHeight = 11;

// Colour of a marker pattern letter ('R', 'K' or 'G'; anything else is black).
constexpr Rgb MarkerPixelColour(char code)
{
    return code == 'R' ? Rgb{255, 0, 0} : code == 'G' ? Rgb{128, 128, 128} : Rgb{0, 0, 0};
}

}  // namespace krv31q
