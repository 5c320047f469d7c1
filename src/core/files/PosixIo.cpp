/*
 * Loops over read and writev until the whole request is transferred, retrying calls that a signal
 * interrupted; WriteFully is the one-part case of WriteVectorFully.
 */
#include "files/PosixIo.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace krv31q {

ssize_t ReadFully(int fd, void* buffer, std::size_t size)
{
    auto* p = static_cast<uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        // End of file returns the short count, so the caller can tell a truncated file from a read
        // error.
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

bool WriteFully(int fd, const void* data, std::size_t size)
{
    iovec part{const_cast<void*>(data), size};
    return WriteVectorFully(fd, &part, 1);
}

bool WriteVectorFully(int fd, iovec* parts, int count)
{
    while (count > 0) {
        // Empty leading parts are dropped before the call, so a zero return below means no
        // progress.
        if (parts->iov_len == 0) {
            ++parts;
            --count;
            continue;
        }
        const ssize_t n = ::writev(fd, parts, count);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return false;  // no progress and no error: give up rather than spin
        }
        // Skip what went out; a short write continues inside the current part.
        auto left = static_cast<std::size_t>(n);
        // With parts of 10 and 20 bytes and n = 15, the first part is dropped, leaving 5, and the
        // second is advanced by 5 to its last 15 bytes. Zero-length parts met here are dropped
        // too.
        while (count > 0 && left >= parts->iov_len) {
            left -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<uint8_t*>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}

}  // namespace krv31q
