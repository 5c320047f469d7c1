#pragma once
#include <chrono>
#include <cstdint>

namespace krv31q::sim {

// The recorders' sense of time, in simulated nanoseconds: the monotonic clock
// scaled by KRV31Q_SIM_SPEED, or a manual clock that tests move by hand.
class DeviceClock {
public:
    void UseRealTime(double speed);  // restarts at 0
    void UseManual();                // frozen at the current reading
    void Advance(int64_t nanoseconds);
    double NowNs() const;

private:
    bool Manual = false;
    double ManualNs = 0.0;
    double Speed = 1.0;
    std::chrono::steady_clock::time_point Epoch = std::chrono::steady_clock::now();
};

}  // namespace krv31q::sim
