#pragma once
#include "SimConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace krv31q::sim {

// Parsers for the texts of the KRV31Q_SIM_ variables. Each returns false and
// a reason (a phrase for the user) when the text cannot be used as a whole.

inline constexpr std::size_t MaxRecorders = 1024;

// "S:1001,T:2001,2:5": model S, T or a type number 0 to 255, a colon, the
// serial number. An empty text means no recorder attached.
bool ParseRecorderList(std::string_view text, std::vector<RecorderEntry>& recorders,
                       std::string& reason);

// A positive factor from 0.001 to 1e9.
bool ParseSpeed(std::string_view text, double& speed, std::string& reason);

// "kind[:key=value,...]", kind one of sine, square, triangle, dc, step, pulse.
bool ParseSignal(std::string_view text, SignalSettings& signal, std::string& reason);

// A frequency in hertz above 0 and at most 10 MHz.
bool ParseFrequency(std::string_view text, double& hertz, std::string& reason);

// "ReadMemory@3=5,GetStatus@2+=5,unplug=2001@0.5": an entry point returns a
// code at its n-th call (or from then on with "+"); a recorder vanishes some
// simulated time after its first start.
bool ParseFaults(std::string_view text, std::vector<CallFault>& calls,
                 std::vector<UnplugFault>& unplugs, std::string& reason);

}  // namespace krv31q::sim
