/*
 * Gives simulated nanoseconds in one of two ways: steady-clock time since the last UseRealTime
 * times its speed, or a manual counter that only Advance moves.
 */
#include "DeviceClock.h"

namespace krv31q::sim {

void DeviceClock::UseRealTime(double speed)
{
    Manual = false;
    Speed = speed;
    Epoch = std::chrono::steady_clock::now();
}

void DeviceClock::UseManual()
{
    // Read before setting Manual, so the frozen value carries on from the scaled real-time
    // reading.
    ManualNs = NowNs();
    Manual = true;
}

void DeviceClock::Advance(int64_t nanoseconds)
{
    if (Manual && nanoseconds > 0)
        ManualNs += static_cast<double>(nanoseconds);
}

double DeviceClock::NowNs() const
{
    if (Manual)
        return ManualNs;
    const auto elapsed = std::chrono::steady_clock::now() - Epoch;
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) * Speed;
}

}  // namespace krv31q::sim
