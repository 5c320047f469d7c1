#pragma once
// The search for attached recorders: one list entry per recorder, in the order
// of the driver library's device index.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CaptureRecord.h"
#include "device/DriverLibrary.h"

namespace krv31q {

struct DeviceEntry {
    int32_t Serial = 0;
    uint8_t Type = 0;  // 0 KRV-31QS, 1 KRV-31QT, anything else not recognised
    std::string Text;  // "S/%d", "T/%d" or "?/%d" of the serial number

    bool operator==(const DeviceEntry&) const = default;
};

// The list text of a recorder: its model letter and signed serial number.
std::string DeviceEntryText(uint8_t type, int32_t serial);

// Empties `entries`, then asks the library for every recorder: serial number,
// open, type, close. Each recorder opened is closed again on every path. A
// nonzero result ends the search with that call's message and false; the
// entries found before it stay. No recorder (a count of 0 or less) is a
// success with no entries.
//
// The device list holds at most DeviceSerialCapacity (127) recorders, the size
// of the serial table a capture opens them from: the search lists the first
// 127 and does not ask about the rest.
bool SearchDevices(const DriverEntryPoints& driver, std::vector<DeviceEntry>& entries, std::string& message);

// Copies the serial numbers of the entries into the table, entry i at i; at
// most the table's size. Entries of the table beyond the list stay as they are.
void StoreDeviceSerials(const std::vector<DeviceEntry>& entries,
                        std::array<int32_t, DeviceSerialCapacity>& serials);

}  // namespace krv31q
