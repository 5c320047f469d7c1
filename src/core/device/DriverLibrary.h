#pragma once
#include <krv31q_api.h>

#include <string>

namespace krv31q {

// The thirteen entry points, bound together or not at all.
struct DriverEntryPoints {
    api::GetNumberOfDevicesFn GetNumberOfDevices = nullptr;
    api::GetSerialNumberFn GetSerialNumber = nullptr;
    api::OpenFn Open = nullptr;
    api::OpenBySerialNumberFn OpenBySerialNumber = nullptr;
    api::CloseFn Close = nullptr;
    api::GetDeviceTypeFn GetDeviceType = nullptr;
    api::StartFn Start = nullptr;
    api::TriggerStartFn TriggerStart = nullptr;
    api::StopFn Stop = nullptr;
    api::GetStatusFn GetStatus = nullptr;
    api::GetMemoryWriteCountFn GetMemoryWriteCount = nullptr;
    api::GetTriggerAddrFn GetTriggerAddr = nullptr;
    api::ReadMemoryFn ReadMemory = nullptr;
};

inline constexpr const char* DriverLibraryName = "libKRV31Q.so";
inline constexpr const char* UsbDriverLibraryName = "libftd2xx.so";

// Loads the recorder driver library by name (the ordinary dynamic-loader search)
// and binds its entry points.
class CDriverLibrary {
public:
    explicit CDriverLibrary(std::string libraryName = DriverLibraryName);
    ~CDriverLibrary();
    CDriverLibrary(const CDriverLibrary&) = delete;
    CDriverLibrary& operator=(const CDriverLibrary&) = delete;

    // True when all thirteen entry points are bound; a second call after a
    // success returns true without loading again.
    bool Load();
    void Unload();
    bool IsLoaded() const { return Module != nullptr; }

    const DriverEntryPoints& Entry() const { return Slots; }

private:
    std::string LibraryName;
    void* Module = nullptr;
    DriverEntryPoints Slots;
};

// Loads and releases a library at once: is it installed?
bool IsLibraryPresent(const std::string& libraryName);

}  // namespace krv31q
