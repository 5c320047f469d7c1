/*
 * Lists the attached recorders: it asks the driver for their count, then, for each index, gets the
 * serial number, opens the recorder by it, reads the type, closes it and builds the list text.
 * StoreDeviceSerials copies the serials into the capture's table, so a list position maps to the
 * serial a capture opens.
 */
#include "device/DeviceSearch.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "device/DriverResultText.h"

namespace krv31q {

std::string DeviceEntryText(uint8_t type, int32_t serial)
{
    // For example, type 1 with serial 42 gives "T/42". Twenty-four bytes hold the letter, the
    // slash and any signed 32-bit value.
    const char letter = type == 0 ? 'S' : type == 1 ? 'T' : '?';
    char text[24];
    std::snprintf(text, sizeof text, "%c/%d", letter, static_cast<int>(serial));
    return text;
}

bool SearchDevices(const DriverEntryPoints& driver, std::vector<DeviceEntry>& entries, std::string& message)
{
    entries.clear();
    auto fail = [&](int32_t code) {
        DriverResultText(code, message);
        return false;
    };

    int32_t count = 0;
    if (const int32_t code = driver.GetNumberOfDevices(&count); code != 0)
        return fail(code);
    // A count of zero or less skips the loop, and the search succeeds with no entries.
    const int32_t listed = std::min(count, DeviceSerialCapacity);
    for (int32_t index = 0; index < listed; ++index) {
        DeviceEntry entry;
        if (const int32_t code = driver.GetSerialNumber(index, &entry.Serial); code != 0)
            return fail(code);
        uint8_t handle = 0;
        if (const int32_t code = driver.OpenBySerialNumber(entry.Serial, &handle); code != 0)
            return fail(code);
        if (const int32_t code = driver.GetDeviceType(handle, &entry.Type); code != 0) {
            // The close result is ignored here, so the type call's code is the one reported.
            driver.Close(handle);
            return fail(code);
        }
        if (const int32_t code = driver.Close(handle); code != 0)
            return fail(code);
        entry.Text = DeviceEntryText(entry.Type, entry.Serial);
        entries.push_back(std::move(entry));
    }
    return true;
}

void StoreDeviceSerials(const std::vector<DeviceEntry>& entries,
                        std::array<int32_t, DeviceSerialCapacity>& serials)
{
    // Takes the smaller size, so neither the list nor the table is overrun.
    const std::size_t n = std::min(entries.size(), serials.size());
    for (std::size_t i = 0; i < n; ++i)
        serials[i] = entries[i].Serial;
}

}  // namespace krv31q
