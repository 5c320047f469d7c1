#pragma once
// Saving and opening waveform files (.qmw): a 256-byte header and the samples as
// little-endian doubles. Both return false with the user's message on failure and
// set the completion message on success.

#include <string>

#include "app/CaptureRecord.h"

namespace krv31q {

// Writes the header and parameters.SampleCount samples from `samples` (at most
// SampleCapacity). The target is replaced only once the whole file is written and
// closed; after a failure the old file is unchanged and nothing else is left behind.
bool WriteWaveformFile(const std::string& path, const CaptureParameters& parameters,
                       const double* samples, std::string& message);

// Reads a waveform file into `destination` (room for SampleCapacity samples, normally
// SampleStore::SpareData()). `parameters` is set only on success; on failure the
// destination may hold part of the samples, so the caller keeps using its old capture.
bool ReadWaveformFile(const std::string& path, CaptureParameters& parameters, double* destination,
                      std::string& message);

}  // namespace krv31q
