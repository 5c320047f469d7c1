// Feeds arbitrary bytes to the waveform file reader as a file on disk. A rejected file
// must leave the parameters alone and say why; an accepted one must carry the input's
// own samples and survive a save and a second open bit for bit; its samples must print
// as printf prints them.

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/CaptureRecord.h"
#include "files/CsvLine.h"
#include "files/FileMessages.h"
#include "files/WaveformFile.h"
#include "files/WaveformHeader.h"

namespace {

using krv31q::CaptureParameters;

// There are two buffers of SampleCapacity doubles: one receives the first read and the other the
// reopen, so the two can be compared.
struct Scratch {
    Scratch() : First(new double[krv31q::SampleCapacity]), Second(new double[krv31q::SampleCapacity])
    {
        // Memory-backed when there is one: every input is written and renamed on disk.
        std::string pattern = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/krv31q-fuzz-files-XXXXXX"
                                                               : "/tmp/krv31q-fuzz-files-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern is passed as a writable buffer and
        // copied to Folder afterwards. Without a folder nothing else can run.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        Folder = pattern;
        Input = Folder + "/input.qmw";
        Output = Folder + "/output.qmw";
    }
    // As a function-local static, this runs at process exit and removes both files and the folder.
    ~Scratch()
    {
        ::unlink(Input.c_str());
        ::unlink(Output.c_str());
        ::rmdir(Folder.c_str());
    }
    std::string Folder, Input, Output;
    std::unique_ptr<double[]> First, Second;
};

void Check(bool condition, const char* what)
{
    // Aborting makes the fuzzer keep the input as a crash, with the message left on stderr.
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

void WriteInput(const std::string& path, const uint8_t* data, size_t size)
{
    // O_TRUNC keeps a shorter input from carrying bytes left over from a longer earlier one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Check(fd >= 0, "input file created");
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop continues, and n > 0 treats both an error
    // and a zero-byte write as failures.
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        Check(n > 0, "input file written");
        done += static_cast<size_t>(n);
    }
    Check(::close(fd) == 0, "input file closed");
}

bool SameBits(const CaptureParameters& a, const CaptureParameters& b)
{
    // Threshold is compared with memcmp, so a NaN matches itself and -0.0 differs from 0.0, as a
    // bit-for-bit round trip requires.
    return a.ClockFactor == b.ClockFactor && a.SampleCount == b.SampleCount && a.TriggerType == b.TriggerType &&
           std::memcmp(&a.Threshold, &b.Threshold, sizeof(double)) == 0 && a.TriggerCount == b.TriggerCount &&
           a.PreTriggerCount == b.PreTriggerCount && a.PostTriggerCount == b.PostTriggerCount;
}

void CheckCsvLines(const CaptureParameters& p, const double* samples)
{
    char mine[krv31q::CsvLineMax];
    // It is one byte larger because snprintf also writes a terminating zero. FormatCsvLine returns
    // the end of what it wrote and is compared by length.
    char theirs[krv31q::CsvLineMax + 1];
    for (uint32_t k = 0; k < p.SampleCount; ++k) {
        // Computed in 64 bits, since k minus a negative pre-trigger count can pass the 32-bit
        // range.
        const int64_t index = static_cast<int64_t>(k) - p.PreTriggerCount;
        const auto n = static_cast<size_t>(krv31q::FormatCsvLine(mine, index, samples[k]) - mine);
        const int m = std::snprintf(theirs, sizeof theirs, "%" PRId64 ",%.5f\r\n", index, samples[k]);
        Check(n == static_cast<size_t>(m) && std::memcmp(mine, theirs, n) == 0, "CSV line as printf");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the folder is made once per process and reused for every input.
    static Scratch scratch;
    WriteInput(scratch.Input, data, size);

    // Each field holds its own value, so a rejection that wrote any field is caught.
    const CaptureParameters before{123, 4, 5, -6.5, 7, 8, 9};
    CaptureParameters read = before;
    std::string message;
    if (!krv31q::ReadWaveformFile(scratch.Input, read, scratch.First.get(), message)) {
        Check(SameBits(read, before), "parameters untouched after a rejection");
        Check(message == krv31q::FileFormatErrorMessage || message == krv31q::FileReadErrorMessage,
              "rejection message");
        return 0;
    }
    Check(message == krv31q::FileDoneMessage, "success message");
    const size_t sampleBytes = static_cast<size_t>(read.SampleCount) * sizeof(double);
    // This check comes before the memcmp so that it reads only bytes inside the input. The samples
    // must be the very bytes that follow the header.
    Check(size >= krv31q::WaveformHeaderSize + sampleBytes, "accepted file holds its samples");
    Check(std::memcmp(scratch.First.get(), data + krv31q::WaveformHeaderSize, sampleBytes) == 0,
          "samples are the file's bytes");

    std::string saveMessage;
    Check(krv31q::WriteWaveformFile(scratch.Output, read, scratch.First.get(), saveMessage), "save");
    // Zero-initialised, so the reopen must set every field itself to pass the comparison.
    CaptureParameters again{};
    Check(krv31q::ReadWaveformFile(scratch.Output, again, scratch.Second.get(), message), "reopen");
    Check(SameBits(again, read), "parameters survive a round trip");
    Check(std::memcmp(scratch.First.get(), scratch.Second.get(), sampleBytes) == 0, "samples survive a round trip");
    CheckCsvLines(read, scratch.First.get());
    return 0;
}
