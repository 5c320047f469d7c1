/*
 * Saves a waveform file through an AtomicFileWriter: encodes the header from the parameters,
 * writes header and samples, and commits. On any failure the writer discards its temporary file
 * when it goes out of scope.
 */
#include <array>
#include <bit>
#include <cstdint>

#include "files/AtomicFileWriter.h"
#include "files/ByteOrder.h"
#include "files/FileMessages.h"
#include "files/WaveformFile.h"
#include "files/WaveformHeader.h"

namespace krv31q {

namespace {

bool WriteSamples(AtomicFileWriter& file, const WaveformHeaderBytes& header, const double* samples,
                  uint32_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        // The samples are already in file order: header and samples in one call, no copy.
        iovec parts[2] = {
            {const_cast<uint8_t*>(header.data()), header.size()},
            {const_cast<double*>(samples), static_cast<std::size_t>(count) * sizeof(double)},
        };
        return file.Write(parts, 2);
    } else {
        if (!file.Write(header.data(), header.size())) {
            return false;
        }
        // On big-endian hosts the samples are converted into an 8 KiB buffer, 1024 at a time, so
        // the caller's samples stay untouched.
        std::array<uint8_t, 8192> chunk;
        constexpr uint32_t perChunk = chunk.size() / sizeof(double);
        for (uint32_t first = 0; first < count; first += perChunk) {
            // The last chunk takes only what is left; for example, 2500 samples give chunks of
            // 1024, 1024 and 452.
            const uint32_t n = count - first < perChunk ? count - first : perChunk;
            for (uint32_t i = 0; i < n; ++i) {
                StoreLittleEndian64(chunk.data() + i * sizeof(double),
                                    std::bit_cast<uint64_t>(samples[first + i]));
            }
            if (!file.Write(chunk.data(), n * sizeof(double))) {
                return false;
            }
        }
        return true;
    }
}

}  // namespace

bool WriteWaveformFile(const std::string& path, const CaptureParameters& parameters,
                       const double* samples, std::string& message)
{
    AtomicFileWriter file;
    if (!file.Open(path)) {
        message = FileOpenErrorMessage;
        return false;
    }
    const WaveformHeaderBytes header = EncodeWaveformHeader(parameters);
    // Commit runs only after every byte was written, and its close or rename failure gets the same
    // write error message.
    if (!WriteSamples(file, header, samples, parameters.SampleCount) || !file.Commit()) {
        message = FileWriteErrorMessage;
        return false;
    }
    message = FileDoneMessage;
    return true;
}

}  // namespace krv31q
