// The thirteen exported entry points: each takes the simulator's lock, counts
// the call against the injected faults, does the work, and logs the call.
#include "ResultCodes.h"
#include "Simulator.h"

#include <krv31q_api.h>

#include <initializer_list>
#include <mutex>

namespace krv31q::sim {
namespace {

// Widens an integral argument to the double the log holds, with the flag false; Real sets it true.
CallArg Int(const char* name, int64_t value)
{
    return {name, static_cast<double>(value), false};
}

CallArg Real(const char* name, double value)
{
    return {name, value, true};
}

// Runs one entry point under the simulator's mutex, so calls from several threads are served one
// at a time. ConfigureOnce is called under the same lock before the fault plan is asked. The fault
// plan counts every call, including calls that then fail on their own checks. Each call is logged
// with its arguments, result and outputs, whether or not a code was injected.
template <typename Work>
int32_t Serve(EntryPoint entry, std::initializer_list<CallArg> args, Work work)
{
    Simulator& sim = TheSimulator();
    std::lock_guard lock(sim.Mutex);
    sim.ConfigureOnce();
    CallOutputs outputs;
    const std::optional<int32_t> injected = sim.Faults.OnCall(entry);
    // An injected code replaces the work entirely, so no output pointer is written and no outputs
    // are logged on that call.
    const int32_t code = injected ? *injected : work(sim, outputs);
    sim.Log.Record(entry, args, code, outputs);
    return code;
}

// KRV31Q_Start and KRV31Q_TriggerStart share everything but the trigger.
int32_t ServeStart(EntryPoint entry, std::initializer_list<CallArg> args, uint8_t handle,
                   const CaptureSettings& settings)
{
    // The lambda ignores the outputs, so a start logs only its arguments and its result.
    return Serve(entry, args, [&](Simulator& sim, CallOutputs&) { return sim.Start(handle, settings); });
}

}  // namespace
}  // namespace krv31q::sim

using krv31q::sim::CallOutputs;
using krv31q::sim::EntryPoint;
using krv31q::sim::Int;
using krv31q::sim::Real;
using krv31q::sim::Serve;
using krv31q::sim::Simulator;
namespace result = krv31q::sim::result;

extern "C" {

int32_t KRV31Q_GetNumberOfDevices(int32_t* count)
{
    return Serve(EntryPoint::GetNumberOfDevices, {}, [&](Simulator& sim, CallOutputs& out) {
        // The null pointer is checked before the simulator is asked, so InvalidParameter is
        // returned whatever state the devices are in.
        if (count == nullptr)
            return result::InvalidParameter;
        const int32_t code = sim.GetNumberOfDevices(*count);
        // Outputs are added only on success, so a failed call logs no count.
        if (code == result::Ok)
            out.Add("count", *count);
        return code;
    });
}

int32_t KRV31Q_GetSerialNumber(int32_t index, int32_t* serial)
{
    return Serve(EntryPoint::GetSerialNumber, {Int("index", index)}, [&](Simulator& sim, CallOutputs& out) {
        if (serial == nullptr)
            return result::InvalidParameter;
        const int32_t code = sim.GetSerialNumber(index, *serial);
        if (code == result::Ok)
            out.Add("serial", *serial);
        return code;
    });
}

int32_t KRV31Q_Open(uint8_t* handle)
{
    return Serve(EntryPoint::Open, {}, [&](Simulator& sim, CallOutputs& out) {
        if (handle == nullptr)
            return result::InvalidParameter;
        const int32_t code = sim.Open(*handle);
        if (code == result::Ok)
            out.Add("handle", *handle);
        return code;
    });
}

int32_t KRV31Q_OpenBySerialNumber(int32_t serial, uint8_t* handle)
{
    return Serve(EntryPoint::OpenBySerialNumber, {Int("serial", serial)}, [&](Simulator& sim, CallOutputs& out) {
        if (handle == nullptr)
            return result::InvalidParameter;
        const int32_t code = sim.OpenBySerialNumber(serial, *handle);
        if (code == result::Ok)
            out.Add("handle", *handle);
        return code;
    });
}

int32_t KRV31Q_Close(uint8_t handle)
{
    return Serve(EntryPoint::Close, {Int("handle", handle)},
                 [&](Simulator& sim, CallOutputs&) { return sim.Close(handle); });
}

int32_t KRV31Q_GetDeviceType(uint8_t handle, uint8_t* type)
{
    return Serve(EntryPoint::GetDeviceType, {Int("handle", handle)}, [&](Simulator& sim, CallOutputs& out) {
        uint8_t found = 0;
        int32_t code = sim.GetDeviceType(handle, found);
        // Here the simulator is asked first, so its error (a bad handle, say) wins over a null
        // type pointer. The local copy leaves *type untouched on any failure.
        if (code == result::Ok && type == nullptr)
            code = result::InvalidParameter;
        if (code == result::Ok) {
            *type = found;
            out.Add("type", found);
        }
        return code;
    });
}

int32_t KRV31Q_Start(uint8_t handle, uint8_t clockSource, int32_t clockFactor, int32_t sampleCount)
{
    // Without a trigger, the sample count becomes CaptureSettings::Count and Trigger stays empty.
    return krv31q::sim::ServeStart(
        EntryPoint::Start,
        {Int("handle", handle), Int("clockSource", clockSource), Int("clockFactor", clockFactor),
         Int("sampleCount", sampleCount)},
        handle, {clockSource, clockFactor, sampleCount, std::nullopt});
}

int32_t KRV31Q_TriggerStart(uint8_t handle, uint8_t clockSource, int32_t clockFactor,
                            int32_t postTriggerCount, uint8_t triggerKind, double threshold,
                            int32_t triggerCount)
{
    // The raw byte is cast to TriggerKind without a range check here; Recorder::Accepts rejects
    // kinds above MaxTriggerKind.
    const krv31q::sim::TriggerSettings trigger{static_cast<krv31q::sim::TriggerKind>(triggerKind), threshold,
                                           triggerCount};
    // With a trigger, CaptureSettings::Count carries the post-trigger count instead of a sample
    // count.
    return krv31q::sim::ServeStart(
        EntryPoint::TriggerStart,
        {Int("handle", handle), Int("clockSource", clockSource), Int("clockFactor", clockFactor),
         Int("postTriggerCount", postTriggerCount), Int("triggerKind", triggerKind),
         Real("threshold", threshold), Int("triggerCount", triggerCount)},
        handle, {clockSource, clockFactor, postTriggerCount, trigger});
}

int32_t KRV31Q_Stop(uint8_t handle)
{
    return Serve(EntryPoint::Stop, {Int("handle", handle)},
                 [&](Simulator& sim, CallOutputs&) { return sim.Stop(handle); });
}

int32_t KRV31Q_GetStatus(uint8_t handle, uint8_t* running, uint8_t* triggerFlag, uint8_t* overflow,
                         uint8_t* error)
{
    return Serve(EntryPoint::GetStatus, {Int("handle", handle)}, [&](Simulator& sim, CallOutputs& out) {
        // Value-initialised, so flags the simulator leaves unset read as false.
        krv31q::sim::RecorderStatus status{};
        const int32_t code = sim.GetStatus(handle, status);
        if (code != result::Ok)
            return code;
        // Any of the four may be null; only those given are written.
        auto put = [&](uint8_t* slot, const char* name, bool value) {
            if (slot != nullptr) {
                *slot = value ? 1 : 0;
                out.Add(name, *slot);
            }
        };
        put(running, "running", status.Running);
        put(triggerFlag, "triggerFlag", status.Triggered);
        put(overflow, "overflow", status.Overflow);
        // The error flag is always reported as 0; RecorderStatus has no field for it.
        put(error, "error", false);
        return code;
    });
}

int32_t KRV31Q_GetMemoryWriteCount(uint8_t handle, int32_t* count)
{
    return Serve(EntryPoint::GetMemoryWriteCount, {Int("handle", handle)}, [&](Simulator& sim, CallOutputs& out) {
        int32_t written = 0;
        int32_t code = sim.GetMemoryWriteCount(handle, written);
        // As in GetDeviceType, an error from the simulator is returned in preference to
        // InvalidParameter for a null count.
        if (code == result::Ok && count == nullptr)
            code = result::InvalidParameter;
        if (code == result::Ok) {
            *count = written;
            out.Add("count", written);
        }
        return code;
    });
}

int32_t KRV31Q_GetTriggerAddr(uint8_t handle, int32_t* address)
{
    return Serve(EntryPoint::GetTriggerAddr, {Int("handle", handle)}, [&](Simulator& sim, CallOutputs& out) {
        int32_t trigger = 0;
        int32_t code = sim.GetTriggerAddr(handle, trigger);
        // A null address is reported only when the simulator itself succeeded.
        if (code == result::Ok && address == nullptr)
            code = result::InvalidParameter;
        if (code == result::Ok) {
            *address = trigger;
            out.Add("address", trigger);
        }
        return code;
    });
}

int32_t KRV31Q_ReadMemory(uint8_t handle, double* destination, int32_t startAddress, int32_t count)
{
    return Serve(EntryPoint::ReadMemory,
                 {Int("handle", handle), Int("startAddress", startAddress), Int("count", count)},
                 [&](Simulator& sim, CallOutputs&) {
                     // destination, startAddress and count are passed on unchecked at this level,
                     // and the samples read are not logged as outputs.
                     return sim.ReadMemory(handle, destination, startAddress, count);
                 });
}

}  // extern "C"
