#include "files/AtomicFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "files/PosixIo.h"

namespace krv31q {

namespace {

constexpr int TemporaryNameAttempts = 100;
// Room for the temporary name's additions within the 255-byte name limit.
constexpr std::size_t TemporaryBaseNameLimit = 200;

// Follows a symbolic link to the file it names, so that saving through a link
// replaces the linked file rather than the link.
std::string ResolveLink(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

// Cut at a character boundary so the temporary name stays valid UTF-8.
std::string ShortenedBaseName(const std::string& base)
{
    if (base.size() <= TemporaryBaseNameLimit) {
        return base;
    }
    std::size_t end = TemporaryBaseNameLimit;
    while (end > 0 && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80) {
        --end;
    }
    return base.substr(0, end);
}

std::string UniqueSuffix()
{
    static std::atomic<uint64_t> counter{0};
    uint64_t x = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<uint64_t>(::getpid()) << 32;
    x += (counter.fetch_add(1) + 1) * 0x9E3779B97F4A7C15ull;
    // splitmix64 finaliser: spreads the bits over the whole word.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s(8, '0');
    for (char& c : s) {
        c = digits[x % 36];
        x /= 36;
    }
    return s;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

bool AtomicFileWriter::Open(const std::string& path)
{
    Discard();
    if (path.empty()) {
        return false;
    }
    const std::string target = ResolveLink(path);

    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            return false;
        }
        // A read-only file is refused even though its folder would let us replace it.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            // Renaming over a device or a pipe would replace the node itself.
            Fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            TargetPath = target;
            return Fd >= 0;
        }
        if (!OpenTemporaryBeside(target)) {
            return false;
        }
        // Keep the replaced file's owner and access bits. Changing the owner works
        // only for root; otherwise the new file simply belongs to the user saving it.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid()) {
            (void)::fchown(Fd, st.st_uid, st.st_gid);
        }
        (void)::fchmod(Fd, st.st_mode & 0777);
        return true;
    }
    if (errno != ENOENT) {
        return false;
    }
    // A new file gets 0666 less the umask, applied by open itself.
    return OpenTemporaryBeside(target);
}

bool AtomicFileWriter::OpenTemporaryBeside(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (base.empty()) {
        return false;
    }
    const std::string stem = folder + "." + ShortenedBaseName(base) + ".";
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        std::string candidate = stem + UniqueSuffix() + ".tmp";
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            Fd = fd;
            TargetPath = target;
            TemporaryPath = std::move(candidate);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size)
{
    return Fd >= 0 && WriteFully(Fd, data, size);
}

bool AtomicFileWriter::Write(iovec* parts, int count)
{
    return Fd >= 0 && WriteVectorFully(Fd, parts, count);
}

bool AtomicFileWriter::Commit()
{
    if (Fd < 0) {
        return false;
    }
    const int fd = Fd;
    Fd = -1;
    // close may report a delayed write error (network file systems, quota).
    bool ok = ::close(fd) == 0;
    if (ok && !TemporaryPath.empty()) {
        ok = ::rename(TemporaryPath.c_str(), TargetPath.c_str()) == 0;
    }
    if (!ok && !TemporaryPath.empty()) {
        (void)::unlink(TemporaryPath.c_str());
    }
    TemporaryPath.clear();
    TargetPath.clear();
    return ok;
}

void AtomicFileWriter::Discard()
{
    if (Fd >= 0) {
        (void)::close(Fd);
        Fd = -1;
    }
    if (!TemporaryPath.empty()) {
        (void)::unlink(TemporaryPath.c_str());
        TemporaryPath.clear();
    }
    TargetPath.clear();
}

}  // namespace krv31q
