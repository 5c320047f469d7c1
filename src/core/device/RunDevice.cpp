#include "device/RunDevice.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "device/DriverResultText.h"

namespace krv31q {

namespace {

// How a started capture ended: 0 for the normal end or a user stop, otherwise
// the result code to report.
using Outcome = int32_t;
constexpr Outcome Finished = 0;

struct StartedCapture {
    const DriverEntryPoints& Driver;
    uint8_t Handle;
    double* Samples;
    RunState& Run;

    bool StopRequested() const { return Run.StopRequest.load() != 0; }

    // count samples from address into the buffer at index.
    int32_t Read(int64_t index, int64_t address, int64_t count) const
    {
        return Driver.ReadMemory(Handle, Samples + index, static_cast<int32_t>(address),
                                 static_cast<int32_t>(count));
    }
};

struct PreTriggerResult {
    Outcome Result = Finished;
    bool Stopped = false;
    int64_t TriggerAddress = 0;
    int64_t Stored = 0;  // buffer entries filled
};

// Waits for the trigger and reads the samples before it, the most recent
// `pre` of them or as many as the recorder holds.
PreTriggerResult ReadPreTrigger(const StartedCapture& capture, int64_t pre, int64_t post)
{
    PreTriggerResult result;
    RunState& run = capture.Run;
    run.TriggerOccurred = 0;
    for (;;) {
        uint8_t triggered = 0;
        if (const int32_t code = capture.Driver.GetStatus(capture.Handle, nullptr, &triggered, nullptr, nullptr))
            return {code};
        if (capture.StopRequested()) {
            result.Stopped = true;
            return result;
        }
        std::this_thread::sleep_for(DevicePollInterval);
        if (triggered != 0)
            break;
    }
    run.TriggerOccurred = 1;

    int32_t address = 0;
    if (const int32_t code = capture.Driver.GetTriggerAddr(capture.Handle, &address))
        return {code};
    // Before the first sample, or so far on that the post-trigger samples
    // would lie beyond the last address the interface can name.
    if (address < 0 || int64_t{address} + post > std::numeric_limits<int32_t>::max())
        return {CommunicationErrorCode};
    result.TriggerAddress = address;

    // A trigger earlier than the requested pre-trigger count leaves only the
    // samples from address 0 on.
    pre = std::min<int64_t>(pre, address);
    int64_t next = address - pre;
    run.PreSamplesRead = 0;
    run.PreReadoutDone = 0;
    for (int64_t left = pre; left > 0;) {
        const int64_t n = std::min<int64_t>(left, MaxReadBlock);
        if (const int32_t code = capture.Read(result.Stored, next, n))
            return {code};
        result.Stored += n;
        next += n;
        left -= n;
        run.PreSamplesRead = static_cast<int32_t>(result.Stored);
        if (capture.StopRequested()) {
            result.Stopped = true;
            return result;
        }
    }
    run.PreReadoutDone = 1;
    return result;
}

// Reads `post` samples from the trigger address on as the recorder writes
// them, into the buffer from index `stored`.
Outcome ReadPostTrigger(const StartedCapture& capture, int64_t triggerAddress, int64_t stored, int64_t post)
{
    RunState& run = capture.Run;
    int64_t read = 0;
    run.PostSamplesRead = 0;
    for (int64_t left = post; left != 0;) {
        int32_t written = 0;
        if (const int32_t code = capture.Driver.GetMemoryWriteCount(capture.Handle, &written))
            return code;
        int64_t available = int64_t{written} - triggerAddress - read;
        // The samples up to triggerAddress + read have been written already
        // (read, or announced by the trigger): fewer now is no working recorder.
        if (available < 0)
            return CommunicationErrorCode;
        // A recorder that reports more than was asked for gives no more than
        // the count left: the rest would not fit the capture.
        while (available > 0 && left > 0) {
            const int64_t n = std::min<int64_t>({available, left, MaxReadBlock});
            if (const int32_t code = capture.Read(stored + read, triggerAddress + read, n))
                return code;
            read += n;
            available -= n;
            left -= n;
            run.PostSamplesRead = static_cast<int32_t>(read);
        }
        if (left == 0)
            break;
        std::this_thread::sleep_for(DevicePollInterval);
        if (capture.StopRequested())
            return Finished;
    }
    return Finished;
}

Outcome ReadCapture(const StartedCapture& capture, bool triggered, int64_t pre, int64_t post)
{
    int64_t triggerAddress = 0;
    int64_t stored = 0;
    if (triggered) {
        const PreTriggerResult before = ReadPreTrigger(capture, pre, post);
        if (before.Result != Finished || before.Stopped)
            return before.Result;
        triggerAddress = before.TriggerAddress;
        stored = before.Stored;
    }
    return ReadPostTrigger(capture, triggerAddress, stored, post);
}

bool Fail(int32_t code, std::string& message)
{
    DriverResultText(code, message);
    return false;
}

}  // namespace

DeviceRunSettings DeviceRunSettingsOf(const CaptureParameters& parameters)
{
    return {parameters.ClockFactor,     parameters.TriggerType,    parameters.Threshold,
            parameters.TriggerCount,    parameters.PreTriggerCount, parameters.PostTriggerCount};
}

DeviceClock DeviceClockFor(int32_t clockFactor)
{
    if (clockFactor == -2)
        return {2, 40};
    if (clockFactor == -1)
        return {1, 40};
    return {0, clockFactor};
}

bool RunDevice(const DriverEntryPoints& driver, std::optional<int32_t> serial, double* samples,
               uint32_t capacity, const DeviceRunSettings& settings, RunState& run, std::string& message)
{
    const bool triggered = settings.TriggerType != 0;
    const int64_t pre = triggered ? settings.PreTriggerCount : 0;
    const int64_t post = settings.PostTriggerCount;
    if (pre < 0 || post < 0 || pre + post > int64_t{capacity} || (samples == nullptr && pre + post > 0))
        return Fail(InvalidParameterCode, message);

    uint8_t handle = 0;
    if (const int32_t code = serial ? driver.OpenBySerialNumber(*serial, &handle) : driver.Open(&handle))
        return Fail(code, message);

    const DeviceClock clock = DeviceClockFor(settings.ClockFactor);
    int32_t started = 0;
    if (!triggered) {
        started = driver.Start(handle, clock.Source, clock.Factor, static_cast<int32_t>(post));
    } else {
        const uint8_t kind = static_cast<uint8_t>(settings.TriggerType - 1);
        const double threshold = kind == 4 || kind == 5 ? 0.0 : settings.Threshold;
        // The recorder takes at least one sample from the trigger on.
        const int32_t armed = post == 0 ? 1 : static_cast<int32_t>(post);
        started = driver.TriggerStart(handle, clock.Source, clock.Factor, armed, kind, threshold,
                                      settings.TriggerCount);
    }
    if (started != 0) {
        driver.Close(handle);
        return Fail(started, message);
    }

    const Outcome outcome = ReadCapture(StartedCapture{driver, handle, samples, run}, triggered, pre, post);
    driver.Stop(handle);
    driver.Close(handle);
    if (outcome != Finished)
        return Fail(outcome, message);
    return true;
}

}  // namespace krv31q
