#pragma once
#include <cstdint>

namespace krv31q::sim {

// The result codes every entry point returns.
namespace result {
inline constexpr int32_t Ok = 0;
inline constexpr int32_t InvalidHandle = 1;
inline constexpr int32_t DeviceNotFound = 2;
inline constexpr int32_t CannotOpen = 3;
inline constexpr int32_t OtherError = 4;
inline constexpr int32_t CommunicationError = 5;
inline constexpr int32_t InvalidParameter = 6;
inline constexpr int32_t MemoryError = 7;
}  // namespace result

}  // namespace krv31q::sim
