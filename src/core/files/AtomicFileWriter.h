#pragma once
// Replaces a file only once its new content is complete, as QSaveFile does: the
// content goes into a temporary file in the target's folder, which is renamed over
// the target after everything was written and the file closed without error. A
// failed or abandoned save leaves the old file as it was and no temporary file.
//
// No fsync: a save must cost about what a plain write costs, and the rename already
// guarantees that readers see either the old or the new file, never a partial one.

#include <sys/uio.h>

#include <cstddef>
#include <string>

namespace krv31q {

class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. False when the target cannot be written: its folder
    // is missing or not writable, it is a folder, or it exists and is read-only.
    // A target that exists but is no regular file (a device, a pipe) is written in place.
    bool Open(const std::string& path);

    bool Write(const void* data, std::size_t size);
    // Writes the parts in order with one system call where the system allows.
    bool Write(iovec* parts, int count);

    // Closes the file and renames it over the target. False on a close or rename
    // failure; the temporary file is then removed.
    bool Commit();

    // Closes and removes the temporary file; the target stays as it was.
    void Discard();

private:
    bool OpenTemporaryBeside(const std::string& target);

    int Fd = -1;
    std::string TargetPath;
    std::string TemporaryPath;  // empty when writing in place
};

}  // namespace krv31q
