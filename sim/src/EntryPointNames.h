#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace krv31q::sim {

enum class EntryPoint {
    GetNumberOfDevices,
    GetSerialNumber,
    Open,
    OpenBySerialNumber,
    Close,
    GetDeviceType,
    Start,
    TriggerStart,
    Stop,
    GetStatus,
    GetMemoryWriteCount,
    GetTriggerAddr,
    ReadMemory,
};
inline constexpr std::size_t EntryPointCount = 13;

// The exported name, "KRV31Q_Open" and so on.
std::string_view NameOf(EntryPoint entry);
// Accepts the exported name or the same without its "KRV31Q_" prefix.
std::optional<EntryPoint> EntryPointNamed(std::string_view name);

}  // namespace krv31q::sim
