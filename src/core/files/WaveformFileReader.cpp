/*
 * Loads a waveform file: opens it read-only, checks the file size against the header, decodes the
 * header into a copy of the parameters, reads the samples straight into the destination and turns
 * them to host order. Every check yields a ReadOutcome that MessageFor turns into the user's text.
 * The caller's parameters are overwritten only when all steps and the close succeeded.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "files/ByteOrder.h"
#include "files/FileMessages.h"
#include "files/PosixIo.h"
#include "files/WaveformFile.h"
#include "files/WaveformHeader.h"

namespace krv31q {

namespace {

// What went wrong, in the order the checks are made; each maps to one message.
enum class ReadOutcome { Done, OpenFailed, ReadFailed, BadFormat };

const char* MessageFor(ReadOutcome outcome)
{
    switch (outcome) {
    case ReadOutcome::Done: return FileDoneMessage;
    case ReadOutcome::OpenFailed: return FileOpenErrorMessage;
    case ReadOutcome::ReadFailed: return FileReadErrorMessage;
    case ReadOutcome::BadFormat: return FileFormatErrorMessage;
    }
    return FileReadErrorMessage;
}

ReadOutcome ReadOpenFile(int fd, CaptureParameters& decoded, double* destination)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return ReadOutcome::ReadFailed;
    }
    if (S_ISDIR(st.st_mode)) {
        return ReadOutcome::OpenFailed;  // a folder is not a file that can be opened
    }
    const int64_t length = st.st_size;
    // A file shorter than the header cannot be a waveform file, so this is a format error, not a
    // read error.
    if (length < static_cast<int64_t>(WaveformHeaderSize)) {
        return ReadOutcome::BadFormat;
    }
    WaveformHeaderBytes header;
    if (ReadFully(fd, header.data(), header.size()) != static_cast<ssize_t>(header.size())) {
        return ReadOutcome::ReadFailed;
    }
    if (!DecodeWaveformHeader(header, decoded)) {
        return ReadOutcome::BadFormat;
    }
    const std::size_t sampleBytes = static_cast<std::size_t>(decoded.SampleCount) * sizeof(double);
    // The size is checked before reading, so a header that promises more samples than the file
    // holds is reported as a format error.
    if (length < static_cast<int64_t>(WaveformHeaderSize + sampleBytes)) {
        return ReadOutcome::BadFormat;
    }
    if (ReadFully(fd, destination, sampleBytes) != static_cast<ssize_t>(sampleBytes)) {
        return ReadOutcome::ReadFailed;
    }
    SwapDoublesIfBigEndian(destination, decoded.SampleCount);
    return ReadOutcome::Done;
}

}  // namespace

bool ReadWaveformFile(const std::string& path, CaptureParameters& parameters, double* destination,
                      std::string& message)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        message = FileOpenErrorMessage;
        return false;
    }
    CaptureParameters decoded = parameters;
    ReadOutcome outcome = ReadOpenFile(fd, decoded, destination);
    // A close error counts only when everything else succeeded; an earlier failure keeps its own
    // message.
    if (::close(fd) != 0 && outcome == ReadOutcome::Done) {
        outcome = ReadOutcome::ReadFailed;
    }
    message = MessageFor(outcome);
    if (outcome != ReadOutcome::Done) {
        return false;
    }
    parameters = decoded;
    return true;
}

}  // namespace krv31q
