#pragma once
// Whole-buffer reads and writes over POSIX descriptors: retried after signals
// and continued after short transfers, so callers see all or an error.

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>

namespace krv31q {

// Reads until `size` bytes arrived or the file ended. Returns the number of bytes
// read, or -1 on a read error.
ssize_t ReadFully(int fd, void* buffer, std::size_t size);

// True when every byte was written.
bool WriteFully(int fd, const void* data, std::size_t size);

// The parts are written in order as if by one write; `parts` is used as scratch.
bool WriteVectorFully(int fd, iovec* parts, int count);

}  // namespace krv31q
