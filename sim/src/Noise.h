#pragma once
#include <cstdint>

namespace krv31q::sim {

// Uniform in [-1, 1), a pure function of the seed and the sample number, so a
// sample reads the same however often and in whatever order it is read.
inline double NoiseUnit(uint64_t seed, int64_t sample)
{
    auto mix = [](uint64_t x) {  // splitmix64's finaliser
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    };
    const uint64_t bits = mix(seed ^ mix(static_cast<uint64_t>(sample)));
    return static_cast<double>(bits >> 11) * 0x1.0p-52 - 1.0;
}

}  // namespace krv31q::sim
