#pragma once
#include "EntryPointNames.h"

#include <cstdint>
#include <string>
#include <vector>

namespace krv31q::sim {

// What the KRV31Q_SIM_ environment variables set; the member initialisers are
// the defaults used when a variable is missing or unusable.

struct RecorderEntry {
    uint8_t Type;  // 0 = KRV-31QS, 1 = KRV-31QT, anything else unrecognised
    int32_t Serial;
};

enum class Waveform { Sine, Square, Triangle, Dc, Step, Pulse };

struct SignalSettings {
    Waveform Shape = Waveform::Sine;
    double FrequencyHz = 1000.0;
    double Amplitude = 5.0;
    double Offset = 0.0;
    double Noise = 0.02;  // peak of the uniform noise, volts
    uint64_t Seed = 1;
    double AtNs = 1'000'000.0;     // step and pulse: when the input goes high
    double WidthNs = 1'000'000.0;  // pulse: how long it stays high
    double Low = 0.0;
    double High = 5.0;
};

struct CallFault {
    EntryPoint Entry;
    int64_t Call;     // 1 = the first call after loading or a reset
    bool FromThenOn;  // every call from that one on, not just that one
    int32_t Code;
};

struct UnplugFault {
    int32_t Serial;
    double AfterNs;  // simulated time after the recorder's first start
};

struct SimConfig {
    std::vector<RecorderEntry> Recorders = {{0, 1001}, {1, 2001}};
    double Speed = 1.0;
    SignalSettings Signal;
    double EdgeInputHz = 100.0;
    double ExternalClockHz = 100'000.0;
    std::vector<CallFault> CallFaults;
    std::vector<UnplugFault> Unplugs;
    std::string LogPath;  // empty: no call log
};

}  // namespace krv31q::sim
