/*
 * Saves a capture as CSV by wrapping an AtomicFileWriter in a CsvSink for WriteCsvLines, and
 * commits only when every line went out. A given progress display is told at most once per
 * CsvProgressInterval.
 */
#include "files/CsvFile.h"

#include <optional>

#include "files/AtomicFileWriter.h"
#include "files/CsvWriter.h"
#include "files/FileMessages.h"

namespace krv31q {

namespace {

class FileSink final : public CsvSink {
public:
    explicit FileSink(AtomicFileWriter& file) : File(file) {}
    bool Write(const char* data, std::size_t size) override { return File.Write(data, size); }

private:
    AtomicFileWriter& File;
};

}  // namespace

bool WriteCsvFile(const std::string& path, const double* samples, uint32_t count,
                  int32_t preTriggerCount, CsvProgress* progress, std::string& message)
{
    AtomicFileWriter file;
    if (!file.Open(path)) {
        message = FileOpenErrorMessage;
        return false;
    }
    // Left empty for a null progress, so WriteCsvLines gets null too.
    std::optional<ThrottledCsvProgress> throttled;
    if (progress != nullptr) {
        throttled.emplace(*progress, CsvProgressInterval);
    }
    FileSink sink(file);
    // A failed write returns before Commit, and the writer's destructor then discards the
    // temporary file.
    if (!WriteCsvLines(sink, samples, count, preTriggerCount, throttled ? &*throttled : nullptr) ||
        !file.Commit()) {
        message = FileWriteErrorMessage;
        return false;
    }
    message = FileDoneMessage;
    return true;
}

}  // namespace krv31q
