#pragma once
// The Sampling Clock list: seventeen fixed rates, two external edge modes and
// the user clock. A clock factor is the sampling period in units of 50 ns;
// -1 and -2 are the edge modes, which have no period.

#include <array>
#include <cstdint>
#include <string>

namespace krv31q {

struct ClockEntry {
    const char* Text;
    int32_t Factor;
};

inline constexpr int32_t EdgeOnClockFactor = -1;
inline constexpr int32_t EdgeOffClockFactor = -2;
inline constexpr int32_t DefaultClockFactor = 40;  // 500kHz; also stands in for "no selection"
inline constexpr int32_t MinUserClockFactor = 10;
inline constexpr int32_t MaxUserClockFactor = 2097152;

inline constexpr int EdgeOnClockIndex = 17;
inline constexpr int EdgeOffClockIndex = 18;
inline constexpr int UserClockIndex = 19;
inline constexpr int ClockListSize = 20;
inline constexpr const char* UserSettingText = "UserSetting";  // item 19 until a user clock is chosen

// Items 0 to 18 of the list, in list order.
inline constexpr std::array<ClockEntry, 19> FixedClockEntries = {{
    {"2MHz", 10},
    {"1MHz", 20},
    {"500kHz", 40},
    {"200kHz", 100},
    {"100kHz", 200},
    {"50kHz", 400},
    {"20kHz", 1000},
    {"10kHz", 2000},
    {"5kHz", 4000},
    {"2kHz", 10000},
    {"1kHz", 20000},
    {"500Hz", 40000},
    {"200Hz", 100000},
    {"100Hz", 200000},
    {"50Hz", 400000},
    {"20Hz", 1000000},
    {"10Hz", 2000000},
    {"Edge-On", EdgeOnClockFactor},
    {"Edge-Off", EdgeOffClockFactor},
}};

// Factor of list item `index`; item 19 is `userClockFactor`; any other index
// (-1 for no selection) gives the default 40.
int32_t ClockFactorOf(int index, int32_t userClockFactor);

// True for the factors a capture can be made with: the edge modes and 10 to 2,097,152.
bool IsAcceptedClockFactor(int32_t factor);

// "%.4fMHz", "%.4fkHz" or "%.4fHz" of 10^9 / (factor × 50); empty for factors
// below 1, which have no frequency.
std::string FormatClockFrequency(int32_t factor);

// What showing a factor in the list does: the fixed entry that stands for it,
// or item 19, which then becomes that factor with its frequency as text.
struct ClockSelection {
    int Index = 0;
    bool BecomesUserClockFactor = false;
    std::string UserItemText;  // new text of item 19 when BecomesUserClockFactor
};
ClockSelection ClockSelectionFor(int32_t factor);

}  // namespace krv31q
