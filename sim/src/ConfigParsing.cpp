/*
 * Parses the simulator's setting texts into a recorder list, signal settings, a speed factor, a
 * frequency and fault lists. Each public parser builds into a local value and copies it to the
 * output only after the whole text has passed. A failed parse therefore leaves the caller's value
 * as it was and sets reason to a message that quotes the bad piece. The forms recognized are
 * MODEL:SERIAL, KIND:key=value,..., NAME@CALL=CODE and unplug=SERIAL@SECONDS, each in a
 * comma-separated list.
 */
#include "ConfigParsing.h"

#include "TextFields.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace krv31q::sim {

namespace {

std::string Quoted(std::string_view text)
{
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

bool ParseInt32(std::string_view text, int32_t& value)
{
    // The text is parsed into 64 bits first, so a value outside the 32-bit range is rejected
    // instead of wrapped; "3000000000" parses but fails the maximum check.
    int64_t wide = 0;
    if (!ParseInteger(text, wide) || wide < std::numeric_limits<int32_t>::min()
        || wide > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(wide);
    return true;
}

bool ParseModel(std::string_view text, uint8_t& type)
{
    // The letters map to type 0 and 1 in either case, so "S" and "0" name the same type. Any other
    // model must be a plain number from 0 to 255.
    if (text == "S" || text == "s") {
        type = 0;
        return true;
    }
    if (text == "T" || text == "t") {
        type = 1;
        return true;
    }
    int64_t number = 0;
    if (!ParseInteger(text, number) || number < 0 || number > 255)
        return false;
    type = static_cast<uint8_t>(number);
    return true;
}

constexpr std::array<std::pair<std::string_view, Waveform>, 6> Waveforms = {{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"dc", Waveform::Dc},
    {"step", Waveform::Step},
    {"pulse", Waveform::Pulse},
}};

// One key=value of a signal; false with a reason for an unknown key or a bad value.
bool ApplySignalSetting(std::string_view key, std::string_view value, SignalSettings& signal,
                        std::string& reason)
{
    double number = 0.0;
    // Shared by every real-valued key: it parses the value, checks it with the given predicate,
    // and writes the field only on success, so a rejected value leaves the field unchanged.
    auto real = [&](double& field, bool (*acceptable)(double), const char* what) {
        if (!ParseReal(value, number) || !acceptable(number)) {
            reason = std::string(key) + "=" + std::string(value) + " is not " + what;
            return false;
        }
        field = number;
        return true;
    };
    auto any = [](double) { return true; };
    // Frequencies must lie in (0, 1e9]. Amplitude, offset, low and high accept any real value,
    // negative included.
    auto positive = [](double v) { return v > 0.0 && v <= 1e9; };
    auto notNegative = [](double v) { return v >= 0.0; };

    if (key == "freq")
        return real(signal.FrequencyHz, positive, "a frequency above 0 Hz");
    if (key == "amp")
        return real(signal.Amplitude, any, "a voltage");
    if (key == "offset")
        return real(signal.Offset, any, "a voltage");
    if (key == "noise")
        return real(signal.Noise, notNegative, "a voltage of 0 or more");
    if (key == "low")
        return real(signal.Low, any, "a voltage");
    if (key == "high")
        return real(signal.High, any, "a voltage");
    if (key == "seed") {
        if (!ParseUnsigned(value, signal.Seed)) {
            reason = "seed=" + std::string(value) + " is not an unsigned integer";
            return false;
        }
        return true;
    }
    if (key == "at" || key == "width") {
        double ns = 0.0;
        // Only width must be above zero; at takes any duration that ParseDuration accepts.
        if (!ParseDuration(value, ns) || (key == "width" && ns <= 0.0)) {
            reason = std::string(key) + "=" + std::string(value)
                     + " is not a time in seconds (units s, ms, us, ns allowed)";
            return false;
        }
        (key == "at" ? signal.AtNs : signal.WidthNs) = ns;
        return true;
    }
    reason = "unknown setting " + Quoted(key)
             + " (known: freq, amp, offset, noise, seed, at, width, low, high)";
    return false;
}

bool ParseCallFault(std::string_view target, std::string_view codeText, CallFault& fault,
                    std::string& reason)
{
    // The target has the form NAME@3 or NAME@3+, with the result code given separately. For
    // example, NAME@3+ with code -5 gives call 3, FromThenOn true and code -5.
    const auto at = target.find('@');
    if (at == std::string_view::npos) {
        reason = "entry " + Quoted(target) + " lacks @call";
        return false;
    }
    const std::string_view name = Trim(target.substr(0, at));
    std::string_view call = Trim(target.substr(at + 1));
    const auto entry = EntryPointNamed(name);
    if (!entry) {
        reason = Quoted(name) + " is not an entry point name";
        return false;
    }
    fault.Entry = *entry;
    // A trailing + means the fault holds from that call on. It is removed before the number is
    // parsed, so "@+" alone leaves an empty number and fails.
    fault.FromThenOn = !call.empty() && call.back() == '+';
    if (fault.FromThenOn)
        call.remove_suffix(1);
    // Call numbers count from 1, so 0 and negative numbers are refused.
    if (!ParseInteger(call, fault.Call) || fault.Call < 1) {
        reason = "call number " + Quoted(call) + " is not 1 or more";
        return false;
    }
    if (!ParseInt32(codeText, fault.Code)) {
        reason = "result code " + Quoted(codeText) + " is not a 32-bit integer";
        return false;
    }
    return true;
}

bool ParseUnplug(std::string_view text, UnplugFault& unplug, std::string& reason)
{
    const auto at = text.find('@');
    if (at == std::string_view::npos || !ParseInt32(text.substr(0, at), unplug.Serial)
        || !ParseDuration(text.substr(at + 1), unplug.AfterNs)) {
        reason = "unplug=" + std::string(text) + " is not unplug=SERIAL@SECONDS";
        return false;
    }
    return true;
}

}  // namespace

bool ParseRecorderList(std::string_view text, std::vector<RecorderEntry>& recorders,
                       std::string& reason)
{
    std::vector<RecorderEntry> parsed;
    // Empty or all-blank text succeeds and gives an empty list, which replaces the recorders set
    // before.
    if (Trim(text).empty()) {
        recorders = parsed;
        return true;
    }
    for (std::string_view item : Split(text, ',')) {
        item = Trim(item);
        const auto colon = item.find(':');
        RecorderEntry entry{};
        if (colon == std::string_view::npos) {
            reason = "entry " + Quoted(item) + " is not MODEL:SERIAL";
            return false;
        }
        if (!ParseModel(Trim(item.substr(0, colon)), entry.Type)) {
            reason = "entry " + Quoted(item) + " has no model S, T or 0 to 255";
            return false;
        }
        if (!ParseInt32(item.substr(colon + 1), entry.Serial)) {
            reason = "entry " + Quoted(item) + " has no 32-bit serial number";
            return false;
        }
        // Serial numbers must differ across the list; the same model may appear more than once.
        const bool taken = std::any_of(parsed.begin(), parsed.end(),
                                       [&](const RecorderEntry& r) { return r.Serial == entry.Serial; });
        if (taken) {
            reason = "serial number " + std::to_string(entry.Serial) + " appears twice";
            return false;
        }
        // The check comes before the push, so exactly MaxRecorders entries are accepted and one
        // more fails.
        if (parsed.size() == MaxRecorders) {
            reason = "more than " + std::to_string(MaxRecorders) + " recorders";
            return false;
        }
        parsed.push_back(entry);
    }
    recorders = parsed;
    return true;
}

bool ParseSpeed(std::string_view text, double& speed, std::string& reason)
{
    double value = 0.0;
    // Speed factors from 0.001 to 1e9 are accepted, both ends included.
    if (!ParseReal(text, value) || value < 1e-3 || value > 1e9) {
        reason = "not a factor from 0.001 to 1e9";
        return false;
    }
    speed = value;
    return true;
}

bool ParseSignal(std::string_view text, SignalSettings& signal, std::string& reason)
{
    // With no colon, substr(0, npos) takes the whole text, so a bare "dc" names the kind and keeps
    // the default settings.
    const auto colon = text.find(':');
    const std::string_view kind = Trim(text.substr(0, colon));
    // Parsing starts from SignalSettings defaults, so a key that is not given gets its default,
    // not the caller's earlier value.
    SignalSettings parsed;
    const auto known = std::find_if(Waveforms.begin(), Waveforms.end(),
                                    [&](const auto& w) { return w.first == kind; });
    if (known == Waveforms.end()) {
        reason = "unknown kind " + Quoted(kind) + " (known: sine, square, triangle, dc, step, pulse)";
        return false;
    }
    parsed.Shape = known->second;
    if (colon != std::string_view::npos) {
        // Settings apply in order, so a key given twice keeps its last value.
        for (std::string_view item : Split(text.substr(colon + 1), ',')) {
            const auto equals = item.find('=');
            if (equals == std::string_view::npos) {
                reason = "setting " + Quoted(Trim(item)) + " is not key=value";
                return false;
            }
            if (!ApplySignalSetting(Trim(item.substr(0, equals)), Trim(item.substr(equals + 1)),
                                    parsed, reason))
                return false;
        }
    }
    signal = parsed;
    return true;
}

bool ParseFrequency(std::string_view text, double& hertz, std::string& reason)
{
    double value = 0.0;
    // This frequency is limited to (0, 1e7] Hz, unlike the freq key of a signal.
    if (!ParseReal(text, value) || value <= 0.0 || value > 1e7) {
        reason = "not a frequency above 0 and up to 10000000 Hz";
        return false;
    }
    hertz = value;
    return true;
}

bool ParseFaults(std::string_view text, std::vector<CallFault>& calls,
                 std::vector<UnplugFault>& unplugs, std::string& reason)
{
    std::vector<CallFault> parsedCalls;
    std::vector<UnplugFault> parsedUnplugs;
    if (!Trim(text).empty()) {
        for (std::string_view item : Split(text, ',')) {
            item = Trim(item);
            const auto equals = item.find('=');
            if (equals == std::string_view::npos) {
                reason = "entry " + Quoted(item) + " has no \"=\"";
                return false;
            }
            const std::string_view left = Trim(item.substr(0, equals));
            const std::string_view right = Trim(item.substr(equals + 1));
            // Only a left side of exactly "unplug" selects the unplug form. Any other left side is
            // read as NAME@CALL, so a misspelled "unplug" fails as lacking @call or as not an
            // entry point name.
            if (left == "unplug") {
                UnplugFault unplug{};
                if (!ParseUnplug(right, unplug, reason))
                    return false;
                parsedUnplugs.push_back(unplug);
            } else {
                CallFault fault{};
                if (!ParseCallFault(left, right, fault, reason))
                    return false;
                parsedCalls.push_back(fault);
            }
        }
    }
    // Both lists are replaced together, and only after every item has parsed.
    calls = parsedCalls;
    unplugs = parsedUnplugs;
    return true;
}

}  // namespace krv31q::sim
