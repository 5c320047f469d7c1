/*
 * Opens the driver shared object with dlopen and resolves its thirteen entry points into a
 * DriverEntryPoints. The module handle is kept so that Unload, or the destructor, can release it.
 * Slots holds pointers only while the module is open and every name was found.
 */
#include "device/DriverLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace krv31q {

namespace {

template <typename Fn>
bool Bind(void* module, const char* name, Fn& slot)
{
    // dlsym gives null for a missing name; the result is cast to the slot's function pointer type.
    slot = reinterpret_cast<Fn>(dlsym(module, name));
    return slot != nullptr;
}

// dlopen would search the current directory for a name with a slash in it;
// bare names go through LD_LIBRARY_PATH, RUNPATH and the loader cache only.
void* OpenLibrary(const std::string& name)
{
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at a
    // later call; RTLD_LOCAL keeps the symbols out of the global namespace.
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

CDriverLibrary::CDriverLibrary(std::string libraryName) : LibraryName(std::move(libraryName)) {}

CDriverLibrary::~CDriverLibrary()
{
    Unload();
}

bool CDriverLibrary::Load()
{
    if (Module != nullptr)
        return true;
    void* module = OpenLibrary(LibraryName);
    if (module == nullptr)
        return false;

    DriverEntryPoints bound;
    // The && chain stops at the first name that is not found.
    const bool ok = Bind(module, "KRV31Q_GetNumberOfDevices", bound.GetNumberOfDevices)
                    && Bind(module, "KRV31Q_GetSerialNumber", bound.GetSerialNumber)
                    && Bind(module, "KRV31Q_Open", bound.Open)
                    && Bind(module, "KRV31Q_OpenBySerialNumber", bound.OpenBySerialNumber)
                    && Bind(module, "KRV31Q_Close", bound.Close)
                    && Bind(module, "KRV31Q_GetDeviceType", bound.GetDeviceType)
                    && Bind(module, "KRV31Q_Start", bound.Start)
                    && Bind(module, "KRV31Q_TriggerStart", bound.TriggerStart)
                    && Bind(module, "KRV31Q_Stop", bound.Stop)
                    && Bind(module, "KRV31Q_GetStatus", bound.GetStatus)
                    && Bind(module, "KRV31Q_GetMemoryWriteCount", bound.GetMemoryWriteCount)
                    && Bind(module, "KRV31Q_GetTriggerAddr", bound.GetTriggerAddr)
                    && Bind(module, "KRV31Q_ReadMemory", bound.ReadMemory);
    if (!ok) {
        // The module is closed and Module stays null, so a later Load tries again from the start.
        dlclose(module);
        Slots = DriverEntryPoints{};
        return false;
    }
    Module = module;
    Slots = bound;
    return true;
}

void CDriverLibrary::Unload()
{
    if (Module == nullptr)
        return;
    dlclose(Module);
    Module = nullptr;
    // Cleared because its pointers lead into the module just closed.
    Slots = DriverEntryPoints{};
}

bool IsLibraryPresent(const std::string& libraryName)
{
    // Uses the same flags as Load, so a library whose dependencies cannot be resolved counts as
    // absent.
    void* module = OpenLibrary(libraryName);
    if (module == nullptr)
        return false;
    dlclose(module);
    return true;
}

}  // namespace krv31q
