#pragma once
// Little-endian loads and stores that give the same bytes on any host.

#include <bit>
#include <cstdint>

namespace krv31q {

inline uint32_t LoadLittleEndian32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint64_t LoadLittleEndian64(const uint8_t* p)
{
    return static_cast<uint64_t>(LoadLittleEndian32(p)) |
           static_cast<uint64_t>(LoadLittleEndian32(p + 4)) << 32;
}

inline void StoreLittleEndian32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void StoreLittleEndian64(uint8_t* p, uint64_t v)
{
    StoreLittleEndian32(p, static_cast<uint32_t>(v));
    StoreLittleEndian32(p + 4, static_cast<uint32_t>(v >> 32));
}

inline uint64_t SwapBytes64(uint64_t v)
{
    return __builtin_bswap64(v);
}

// Turns doubles between host order and the file's little-endian order, in place.
// Nothing to do on little-endian hosts, so samples go to and from the file as they are.
inline void SwapDoublesIfBigEndian(double* values, uint64_t count)
{
    if constexpr (std::endian::native != std::endian::little) {
        for (uint64_t i = 0; i < count; ++i) {
            values[i] = std::bit_cast<double>(SwapBytes64(std::bit_cast<uint64_t>(values[i])));
        }
    } else {
        (void)values;
        (void)count;
    }
}

}  // namespace krv31q
