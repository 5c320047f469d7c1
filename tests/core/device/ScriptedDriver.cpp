/*
 * Builds a DriverEntryPoints table of free functions that answer from a single DriverScript. Each
 * call is logged by name, open handles are counted, and reads outside the announced range or whose
 * destination does not match the run's counters are tallied. The script is held in one global
 * pointer, so only the most recent ScriptedDriver call is answered and its script must outlive the
 * calls. Answers are fixed except the trigger address and the write counts, which are taken from
 * WriteCounts in turn with the last one repeated.
 */
#include "ScriptedDriver.h"

#include <algorithm>

namespace krv31q::test {

namespace {

DriverScript* Script = nullptr;
// Once 2000 calls are logged, most entry points return OtherError, so a run that keeps polling
// ends. Close and Stop still succeed, so the run's cleanup goes through.
constexpr std::size_t CallLimit = 2000;
constexpr int32_t OtherError = 4;

// Records the call; false once the run has made too many.
bool Enter(const char* name)
{
    // The name is logged even past the limit, so the log shows every call made.
    Script->Calls.emplace_back(name);
    return Script->Calls.size() <= CallLimit;
}

int32_t GetNumberOfDevices(int32_t* count)
{
    *count = 1;
    return Enter("GetNumberOfDevices") ? 0 : OtherError;
}

int32_t GetSerialNumber(int32_t, int32_t* serial)
{
    *serial = 1;
    return Enter("GetSerialNumber") ? 0 : OtherError;
}

int32_t Open(uint8_t* handle)
{
    if (!Enter("Open"))
        return OtherError;
    *handle = 1;
    ++Script->OpenHandles;
    return 0;
}

int32_t OpenBySerialNumber(int32_t, uint8_t* handle)
{
    return Open(handle);
}

int32_t Close(uint8_t)
{
    Enter("Close");
    // The count drops even past the limit, so OpenHandles returns to 0 once the run has closed
    // what it opened.
    --Script->OpenHandles;
    return 0;
}

int32_t GetDeviceType(uint8_t, uint8_t* type)
{
    *type = 0;
    return Enter("GetDeviceType") ? 0 : OtherError;
}

int32_t Start(uint8_t, uint8_t, int32_t, int32_t)
{
    return Enter("Start") ? 0 : OtherError;
}

int32_t TriggerStart(uint8_t, uint8_t, int32_t, int32_t, uint8_t, double, int32_t)
{
    return Enter("TriggerStart") ? 0 : OtherError;
}

int32_t Stop(uint8_t)
{
    Enter("Stop");
    return 0;
}

int32_t GetStatus(uint8_t, uint8_t*, uint8_t* triggered, uint8_t*, uint8_t*)
{
    if (!Enter("GetStatus"))
        return OtherError;
    *triggered = 1;
    return 0;
}

int32_t GetMemoryWriteCount(uint8_t, int32_t* count)
{
    // Earlier calls are counted before this one is logged, so the first call uses WriteCounts[0];
    // with {600, 400} the answers are 600, then 400 for every later call.
    const std::size_t asked = static_cast<std::size_t>(
        std::count(Script->Calls.begin(), Script->Calls.end(), std::string("GetMemoryWriteCount")));
    if (!Enter("GetMemoryWriteCount"))
        return OtherError;
    *count = Script->WriteCounts[std::min(asked, Script->WriteCounts.size() - 1)];
    // The last announced count or trigger address bounds the reads that follow.
    Script->Announced = *count;
    return 0;
}

int32_t GetTriggerAddr(uint8_t, int32_t* address)
{
    if (!Enter("GetTriggerAddr"))
        return OtherError;
    *address = Script->TriggerAddress;
    Script->Announced = Script->TriggerAddress;
    return 0;
}

int32_t ReadMemory(uint8_t, double* destination, int32_t address, int32_t count)
{
    if (!Enter("ReadMemory"))
        return OtherError;
    Script->Reads.push_back({address, count});
    // A read counts as past the announced range if it starts below 0, asks for no sample, or ends
    // beyond the last announced value: with 500 announced, {450, 100} ends at 550.
    if (address < 0 || count < 1 || int64_t{address} + count > Script->Announced)
        ++Script->ReadsPastAnnounced;
    if (Script->Run != nullptr) {
        const int64_t counted = int64_t{Script->Run->PreSamplesRead.load()} + Script->Run->PostSamplesRead.load();
        // The destination's offset from the buffer start must equal the samples already counted,
        // so the run has to publish its counters before each next read.
        if (destination - Script->Buffer != counted)
            ++Script->ReadsBehindCounters;
    }
    for (int32_t i = 0; i < count; ++i)
        destination[i] = static_cast<double>(int64_t{address} + i);
    return 0;
}

}  // namespace

DriverEntryPoints ScriptedDriver(DriverScript& script)
{
    // Replaces any earlier script for every function in the table.
    Script = &script;
    DriverEntryPoints entry;
    entry.GetNumberOfDevices = GetNumberOfDevices;
    entry.GetSerialNumber = GetSerialNumber;
    entry.Open = Open;
    entry.OpenBySerialNumber = OpenBySerialNumber;
    entry.Close = Close;
    entry.GetDeviceType = GetDeviceType;
    entry.Start = Start;
    entry.TriggerStart = TriggerStart;
    entry.Stop = Stop;
    entry.GetStatus = GetStatus;
    entry.GetMemoryWriteCount = GetMemoryWriteCount;
    entry.GetTriggerAddr = GetTriggerAddr;
    entry.ReadMemory = ReadMemory;
    return entry;
}

}  // namespace krv31q::test
