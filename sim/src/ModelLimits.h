#pragma once
#include <cstdint>

namespace krv31q::sim {

inline constexpr int32_t MaxClockFactor = 2'097'152;
inline constexpr int32_t MaxReadCount = 124'000;
inline constexpr int32_t MaxTriggerCount = 65'536;
inline constexpr uint8_t MaxClockSource = 2;

struct ModelLimits {
    int32_t MemorySize;      // samples
    int32_t MinClockFactor;  // fastest clock the model takes
};

// Type 1 is the KRV-31QT; type 0 (KRV-31QS) and any unrecognised type get the
// S model's memory and clock range.
constexpr ModelLimits LimitsOf(uint8_t type)
{
    return type == 1 ? ModelLimits{524'288, 40} : ModelLimits{2'097'152, 10};
}

}  // namespace krv31q::sim
