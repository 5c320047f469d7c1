/*
 * Maps each EntryPoint to its exported name by position, and finds the EntryPoint for a name given
 * with or without the prefix.
 */
#include "EntryPointNames.h"

#include <array>

namespace krv31q::sim {

namespace {

// Same order as the EntryPoint enumerators, whose values serve as the indexes here.
constexpr std::array<std::string_view, EntryPointCount> Names = {
    "KRV31Q_GetNumberOfDevices", "KRV31Q_GetSerialNumber",     "KRV31Q_Open",
    "KRV31Q_OpenBySerialNumber", "KRV31Q_Close",               "KRV31Q_GetDeviceType",
    "KRV31Q_Start",              "KRV31Q_TriggerStart",        "KRV31Q_Stop",
    "KRV31Q_GetStatus",          "KRV31Q_GetMemoryWriteCount", "KRV31Q_GetTriggerAddr",
    "KRV31Q_ReadMemory",
};
constexpr std::string_view Prefix = "KRV31Q_";

}  // namespace

std::string_view NameOf(EntryPoint entry)
{
    return Names[static_cast<std::size_t>(entry)];
}

std::optional<EntryPoint> EntryPointNamed(std::string_view name)
{
    for (std::size_t i = 0; i < Names.size(); ++i) {
        // "KRV31Q_Open" and "Open" both give EntryPoint::Open; the search is linear and the
        // comparison exact, so case matters.
        if (name == Names[i] || name == Names[i].substr(Prefix.size()))
            return static_cast<EntryPoint>(i);
    }
    return std::nullopt;
}

}  // namespace krv31q::sim
