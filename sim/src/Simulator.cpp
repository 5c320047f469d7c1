/*
 * Implements the simulated recorders behind the entry points through one lazily created instance.
 * The first configure builds the clock, input signal, fault plan, call log, recorder list and a
 * 256-entry handle table from the environment, and Reset repeats that. Each operation reads the
 * clock once and resolves its handle through Find, which rejects unknown handles and recorders
 * unplugged by then. It then hands the work to the recorder or to the recorder's current capture.
 * The attached list is recomputed from the clock on every call, so device counts and indexes
 * change as recorders unplug.
 */
#include "Simulator.h"

#include "EnvironmentConfig.h"
#include "ResultCodes.h"

#include <cstdio>

namespace krv31q::sim {

Simulator& TheSimulator()
{
    // A function-local static, built on the first call with thread-safe initialisation by the
    // language.
    static Simulator instance;
    return instance;
}

void Simulator::ConfigureOnce()
{
    // Configured is set only by Configure, so only the first call reads the environment here.
    if (!Configured)
        Configure();
}

void Simulator::Reset()
{
    Configure();
}

void Simulator::Configure()
{
    const SimConfig config = ReadEnvironmentConfig(stderr);
    Configured = true;
    // Every configure calls UseRealTime, so a manual clock chosen before a Reset does not survive
    // it.
    Clock.UseRealTime(config.Speed);
    // Start dereferences Environment, which relies on Configure having run before any operation.
    Environment = Inputs{Signal(config.Signal), config.EdgeInputHz, config.ExternalClockHz};
    Faults = FaultPlan(config.CallFaults);
    Log.Close();
    if (!config.LogPath.empty())
        Log.Open(config.LogPath, stderr);
    Recorders.clear();
    for (const RecorderEntry& entry : config.Recorders) {
        std::optional<double> unplugAfter;
        // No break: when several unplug entries name the same serial, the last one wins.
        for (const UnplugFault& unplug : config.Unplugs) {
            if (unplug.Serial == entry.Serial)
                unplugAfter = unplug.AfterNs;
        }
        Recorders.emplace_back(entry, unplugAfter);
    }
    // The recorders were just rebuilt without handles, so every handle is freed and numbering
    // restarts at 1.
    HandleOwner.fill(0);
    NextHandle = 1;
}

std::vector<std::size_t> Simulator::AttachedAt(double nowNs) const
{
    std::vector<std::size_t> attached;
    for (std::size_t i = 0; i < Recorders.size(); ++i) {
        // An unplugged recorder drops out of the indexes: with serials 1001 and 2001 and 1001
        // unplugged, index 0 gives 2001.
        if (!Recorders[i].IsUnpluggedAt(nowNs))
            attached.push_back(i);
    }
    return attached;
}

Recorder* Simulator::Find(uint8_t handle, double nowNs, int32_t& code)
{
    // A uint8_t handle always indexes within the 256 entries, and handle 0 is never given out, so
    // it always reads as InvalidHandle.
    const int owner = HandleOwner[handle];
    if (owner == 0) {
        code = result::InvalidHandle;
        return nullptr;
    }
    // HandleOwner holds the index + 1, so owner 1 is Recorders[0].
    Recorder& recorder = Recorders[static_cast<std::size_t>(owner - 1)];
    if (recorder.IsUnpluggedAt(nowNs)) {
        code = result::CommunicationError;
        return nullptr;
    }
    code = result::Ok;
    return &recorder;
}

int32_t Simulator::OpenRecorder(std::size_t index, uint8_t& handle)
{
    // Handles go round 1 to 255, so a closed handle is not handed out again soon
    // and a stale one is refused.
    for (int tries = 0; tries < 255; ++tries) {
        const uint8_t candidate = NextHandle;
        // From 255 the next candidate is 1. The 255 tries visit each handle from 1 to 255 once
        // before CannotOpen.
        NextHandle = NextHandle == 255 ? 1 : NextHandle + 1;
        if (HandleOwner[candidate] == 0) {
            // Stored as index + 1 so that 0 keeps meaning a free handle.
            HandleOwner[candidate] = static_cast<int>(index) + 1;
            Recorders[index].Handle = candidate;
            handle = candidate;
            return result::Ok;
        }
    }
    return result::CannotOpen;
}

int32_t Simulator::GetNumberOfDevices(int32_t& count)
{
    count = static_cast<int32_t>(AttachedAt(Clock.NowNs()).size());
    return result::Ok;
}

int32_t Simulator::GetSerialNumber(int32_t index, int32_t& serial)
{
    if (index < 0)
        return result::InvalidParameter;
    const std::vector<std::size_t> attached = AttachedAt(Clock.NowNs());
    if (static_cast<std::size_t>(index) >= attached.size())
        return result::DeviceNotFound;
    serial = Recorders[attached[static_cast<std::size_t>(index)]].Entry.Serial;
    return result::Ok;
}

int32_t Simulator::Open(uint8_t& handle)
{
    const std::vector<std::size_t> attached = AttachedAt(Clock.NowNs());
    for (std::size_t index : attached) {
        if (!Recorders[index].Handle)
            return OpenRecorder(index, handle);
    }
    // No recorder attached gives DeviceNotFound; all of them already open gives CannotOpen.
    return attached.empty() ? result::DeviceNotFound : result::CannotOpen;
}

int32_t Simulator::OpenBySerialNumber(int32_t serial, uint8_t& handle)
{
    for (std::size_t index : AttachedAt(Clock.NowNs())) {
        // A matching recorder that is already open ends the search with CannotOpen. An unplugged
        // one is not in the list, so it gives DeviceNotFound.
        if (Recorders[index].Entry.Serial == serial)
            return Recorders[index].Handle ? result::CannotOpen : OpenRecorder(index, handle);
    }
    return result::DeviceNotFound;
}

int32_t Simulator::Close(uint8_t handle)
{
    int32_t code = result::Ok;
    // Find is called only for its code. CommunicationError still falls through, so the handle is
    // released below.
    Find(handle, Clock.NowNs(), code);
    if (code == result::InvalidHandle)
        return code;
    // An unplugged recorder reports the failure, but its handle is gone all the same.
    Recorders[static_cast<std::size_t>(HandleOwner[handle] - 1)].Release();
    HandleOwner[handle] = 0;
    return code;
}

int32_t Simulator::GetDeviceType(uint8_t handle, uint8_t& type)
{
    int32_t code = result::Ok;
    if (Recorder* recorder = Find(handle, Clock.NowNs(), code))
        type = recorder->Entry.Type;
    return code;
}

int32_t Simulator::Start(uint8_t handle, const CaptureSettings& settings)
{
    const double now = Clock.NowNs();
    int32_t code = result::Ok;
    Recorder* recorder = Find(handle, now, code);
    if (recorder == nullptr)
        return code;
    // Settings that the recorder does not accept return InvalidParameter before Start is called.
    if (!recorder->Accepts(settings))
        return result::InvalidParameter;
    recorder->Start(settings, *Environment, now);
    return result::Ok;
}

int32_t Simulator::Stop(uint8_t handle)
{
    const double now = Clock.NowNs();
    int32_t code = result::Ok;
    Recorder* recorder = Find(handle, now, code);
    // With no capture started, Stop does nothing and still reports the lookup code.
    if (recorder != nullptr && recorder->Current)
        recorder->Current->Stop(now);
    return code;
}

int32_t Simulator::GetStatus(uint8_t handle, RecorderStatus& status)
{
    const double now = Clock.NowNs();
    int32_t code = result::Ok;
    Recorder* recorder = Find(handle, now, code);
    if (recorder == nullptr)
        return code;
    // Cleared first, so a recorder with no capture reports neither running, triggered nor
    // overflowed.
    status = {};
    if (recorder->Current) {
        const CaptureStatus capture = recorder->Current->StatusAt(now);
        status = {capture.Running, capture.Triggered, capture.Overflow};
    }
    return result::Ok;
}

int32_t Simulator::GetMemoryWriteCount(uint8_t handle, int32_t& count)
{
    const double now = Clock.NowNs();
    int32_t code = result::Ok;
    Recorder* recorder = Find(handle, now, code);
    if (recorder == nullptr)
        return code;
    count = recorder->Current ? recorder->Current->StatusAt(now).WriteCount : 0;
    return result::Ok;
}

int32_t Simulator::GetTriggerAddr(uint8_t handle, int32_t& address)
{
    const double now = Clock.NowNs();
    int32_t code = result::Ok;
    Recorder* recorder = Find(handle, now, code);
    if (recorder == nullptr)
        return code;
    const std::optional<int32_t> trigger =
        recorder->Current ? recorder->Current->TriggerAddressAt(now) : std::nullopt;
    // The handle lookup is done first, so a bad handle is reported before any bad parameter.
    if (!trigger)
        return result::OtherError;  // no trigger yet, or a capture without one
    address = *trigger;
    return result::Ok;
}

int32_t Simulator::ReadMemory(uint8_t handle, double* destination, int32_t address, int32_t count)
{
    const double now = Clock.NowNs();
    int32_t code = result::Ok;
    Recorder* recorder = Find(handle, now, code);
    if (recorder == nullptr)
        return code;
    // These checks are made only after a good handle was found. Read decides whether the address
    // range is valid, and its refusal becomes MemoryError.
    if (destination == nullptr || address < 0 || count < 1 || count > MaxReadCount)
        return result::InvalidParameter;
    if (!recorder->Current || !recorder->Current->Read(now, destination, address, count))
        return result::MemoryError;
    return result::Ok;
}

int32_t Simulator::OpenHandleCount() const
{
    int32_t open = 0;
    // Counts every slot with a non-zero owner, that is, every handle currently open.
    for (int owner : HandleOwner)
        open += owner != 0 ? 1 : 0;
    return open;
}

void Simulator::UseManualClock()
{
    Clock.UseManual();
}

void Simulator::AdvanceClock(int64_t nanoseconds)
{
    Clock.Advance(nanoseconds);
}

}  // namespace krv31q::sim
