#pragma once
// The 256-byte header of a waveform file (.qmw): layout, encoding and the checks on reading.

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/CaptureRecord.h"

namespace krv31q {

inline constexpr std::size_t WaveformHeaderSize = 256;
inline constexpr int32_t WaveformFormatVersion = 2;

using WaveformHeaderBytes = std::array<uint8_t, WaveformHeaderSize>;

// Version 2 header: the seven parameters at their offsets, little-endian, the rest zero.
WaveformHeaderBytes EncodeWaveformHeader(const CaptureParameters& parameters);

// Reads the seven parameters from a header. A version 1 clock factor (500 ns units)
// is converted to 50 ns units first. Returns false, leaving `parameters` as it was,
// when the clock factor, the sample count or the trigger type is out of range.
bool DecodeWaveformHeader(const WaveformHeaderBytes& bytes, CaptureParameters& parameters);

}  // namespace krv31q
