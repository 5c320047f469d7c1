#pragma once
// Ranges of the count fields. The KRV-31QS limits apply to both models; the
// smaller memory of the KRV-31QT is only told to the user.

#include <cstdint>

namespace krv31q {

inline constexpr uint32_t MinSampleCount = 1;
inline constexpr uint32_t MaxSampleCount = 2097152;
inline constexpr uint32_t MaxPreTriggerCount = MaxSampleCount - 1;  // at least the trigger sample follows
inline constexpr uint32_t MaxPostTriggerCount = MaxSampleCount;
inline constexpr uint32_t MinTriggerCount = 1;
inline constexpr uint32_t MaxTriggerCount = 65536;

}  // namespace krv31q
