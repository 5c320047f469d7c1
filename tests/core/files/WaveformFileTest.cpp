/*
 * Tests WriteWaveformFile and ReadWaveformFile on files in a scratch folder. The fixture fills a
 * SampleCapacity-sized destination with a sentinel so that each test can tell which samples a read
 * wrote. MakeFile, HeaderWith and SetField build files with hand-set header fields. The tests
 * cover the 256-byte header followed by raw little-endian doubles, bit-exact round trips,
 * acceptance of trailing bytes, version 1 conversion, and rejection of bad headers and short files
 * without touching the outputs. They also cover the message for each open, read and write failure,
 * and that a save replaces its target only when complete, keeping its mode, device nodes and
 * symbolic links.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "TestFolder.h"
#include "files/FileMessages.h"
#include "files/WaveformFile.h"
#include "files/WaveformHeader.h"

namespace krv31q {
namespace {

using test::ReadBytes;
using test::TestFolder;
using test::WriteBytes;

// Lies outside the range VariedSamples produces, which stays within about plus or minus 11, so any
// element still equal to it was not written by a read.
constexpr double Sentinel = -123.25;

class WaveformFileTest : public ::testing::Test {
protected:
    // Sized to the full capacity, since a read may fill up to SampleCapacity samples.
    WaveformFileTest() : Destination(new double[SampleCapacity])
    {
        std::fill_n(Destination.get(), SampleCapacity, Sentinel);
    }

    bool DestinationUntouched() const
    {
        return std::all_of(Destination.get(), Destination.get() + SampleCapacity,
                           [](double v) { return v == Sentinel; });
    }

    // A file with the given header fields followed by `sampleBytes` bytes.
    std::string MakeFile(const WaveformHeaderBytes& header, std::size_t sampleBytes, const char* name = "in.qmw")
    {
        std::vector<uint8_t> bytes(header.begin(), header.end());
        // Every sample byte is 0x11, so a sample read from such a file has the bit pattern
        // 0x1111111111111111, as checked below.
        bytes.resize(bytes.size() + sampleBytes, 0x11);
        const std::string path = Folder.File(name);
        WriteBytes(path, bytes);
        return path;
    }

    TestFolder Folder;
    std::unique_ptr<double[]> Destination;
};

std::vector<double> VariedSamples(uint32_t count)
{
    std::vector<double> samples(count);
    for (uint32_t i = 0; i < count; ++i) {
        // i % 2201 steps from -11.00 to 11.00 by 0.01, and the i * 1e-9 term keeps repeats apart:
        // sample 0 is -11 and sample 2201 is about -10.9999978.
        samples[i] = (static_cast<double>(i % 2201) - 1100.0) / 100.0 + i * 1e-9;
    }
    return samples;
}

WaveformHeaderBytes HeaderWith(uint32_t sampleCount)
{
    CaptureParameters p{};
    p.SampleCount = sampleCount;
    p.PostTriggerCount = static_cast<int32_t>(sampleCount);
    return EncodeWaveformHeader(p);
}

// Stores the value little-endian at the offset: 9 becomes bytes 09 00 00 00, and -3 passes through
// uint32 and becomes FD FF FF FF.
void SetField(WaveformHeaderBytes& header, std::size_t offset, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        header[offset + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

TEST_F(WaveformFileTest, SavedFileHasHeaderThenSamples)
{
    const CaptureParameters params{};  // 10,000 samples
    const std::vector<double> samples = VariedSamples(params.SampleCount);
    const std::string path = Folder.File("capture.qmw");
    std::string message;
    ASSERT_TRUE(WriteWaveformFile(path, params, samples.data(), message));
    EXPECT_EQ(message, "正常終了しました");

    const std::vector<uint8_t> bytes = ReadBytes(path);
    // A 256-byte header plus 10,000 samples of 8 bytes each gives 80,256 bytes.
    ASSERT_EQ(bytes.size(), 80256u);
    const WaveformHeaderBytes header = EncodeWaveformHeader(params);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    // Everything from offset 36 up to the sample data must be zero padding.
    EXPECT_TRUE(std::all_of(bytes.begin() + 36, bytes.begin() + 256, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(std::memcmp(bytes.data() + 256, samples.data(), 80000), 0);  // little-endian host
    // The umask can only be read by setting it, so it is set to 0 and put straight back; under
    // mask 022 the expected mode is 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(test::ModeOf(path), 0666u & ~mask);
}

TEST_F(WaveformFileTest, RoundTripKeepsEveryBit)
{
    // A -0.0 threshold compares equal to 0.0, so its sign is checked separately with signbit
    // below.
    const CaptureParameters params{-2, 9, 4, -0.0, 65536, 3, 6};
    // Raw bit patterns, several of them NaNs, are compared with memcmp, because NaN never compares
    // equal and the file must carry each sample's bits unchanged.
    const uint64_t patterns[] = {
        0x7FF8000000000000ull, 0x7FF8DEADBEEF1234ull, 0xFFF0000000000001ull, 0x7FF0000000000001ull,
        0x8000000000000000ull, 0x0000000000000001ull, 0x7FF0000000000000ull, 0xFFEFFFFFFFFFFFFFull,
        std::bit_cast<uint64_t>(-10.99999),
    };
    std::vector<double> samples;
    for (uint64_t bits : patterns) {
        samples.push_back(std::bit_cast<double>(bits));
    }
    const std::string path = Folder.File("bits.qmw");
    std::string message;
    ASSERT_TRUE(WriteWaveformFile(path, params, samples.data(), message));

    CaptureParameters read{};
    ASSERT_TRUE(ReadWaveformFile(path, read, Destination.get(), message));
    EXPECT_EQ(message, "正常終了しました");
    EXPECT_EQ(read, params);
    EXPECT_TRUE(std::signbit(read.Threshold));
    EXPECT_EQ(std::memcmp(Destination.get(), samples.data(), samples.size() * sizeof(double)), 0);
    // Nine samples were written, so element 9 must still hold the sentinel.
    EXPECT_EQ(Destination[samples.size()], Sentinel);  // nothing beyond the sample count
}

TEST_F(WaveformFileTest, FullCapacityRoundTrip)
{
    CaptureParameters params{2097152, SampleCapacity, 5, 0.25, 2, 1000, static_cast<int32_t>(SampleCapacity) - 1000};
    const std::vector<double> samples = VariedSamples(SampleCapacity);
    const std::string path = Folder.File("full.qmw");
    std::string message;
    ASSERT_TRUE(WriteWaveformFile(path, params, samples.data(), message));
    CaptureParameters read{};
    ASSERT_TRUE(ReadWaveformFile(path, read, Destination.get(), message));
    EXPECT_EQ(read, params);
    EXPECT_EQ(std::memcmp(Destination.get(), samples.data(), SampleCapacity * sizeof(double)), 0);
}

TEST_F(WaveformFileTest, LongerFileIsAcceptedAndExtraBytesIgnored)
{
    const std::string exact = MakeFile(HeaderWith(1000), 8000, "exact.qmw");
    // The second file has 77 stray bytes after the declared samples, and both files must read
    // identically.
    const std::string longer = MakeFile(HeaderWith(1000), 8000 + 77, "longer.qmw");
    for (const std::string& path : {exact, longer}) {
        CaptureParameters read{};
        std::string message;
        ASSERT_TRUE(ReadWaveformFile(path, read, Destination.get(), message)) << path;
        EXPECT_EQ(read.SampleCount, 1000u);
        EXPECT_EQ(std::bit_cast<uint64_t>(Destination[999]), 0x1111111111111111ull);
        EXPECT_EQ(Destination[1000], Sentinel);
    }
}

TEST_F(WaveformFileTest, VersionOneFileIsConverted)
{
    WaveformHeaderBytes header = HeaderWith(10);
    // Offset 0 is set to 1 and the clock factor at offset 4 is set to 4; the read converts it to
    // 40, ten times the stored value.
    SetField(header, 0, 1);
    SetField(header, 4, 4);
    CaptureParameters read{};
    std::string message;
    ASSERT_TRUE(ReadWaveformFile(MakeFile(header, 80), read, Destination.get(), message));
    EXPECT_EQ(read.ClockFactor, 40);
}

TEST_F(WaveformFileTest, InvalidFilesAreRejectedAndChangeNothing)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Per the case labels, offset 4 holds the clock factor, offset 8 the sample count and offset
    // 12 the trigger type.
    auto header = [](std::size_t offset, int32_t value, uint32_t count = 1000) {
        WaveformHeaderBytes h = HeaderWith(count);
        SetField(h, offset, value);
        return h;
    };
    auto file = [](const WaveformHeaderBytes& h, std::size_t sampleBytes) {
        std::vector<uint8_t> bytes(h.begin(), h.end());
        bytes.resize(bytes.size() + sampleBytes, 0x22);
        return bytes;
    };
    // A valid 1,000-sample file of 8,256 bytes, cut down for the truncated cases.
    const std::vector<uint8_t> full = file(HeaderWith(1000), 8000);
    const Case cases[] = {
        {"empty", {}},
        {"255 bytes", std::vector<uint8_t>(full.begin(), full.begin() + 255)},
        {"clock factor 9", file(header(4, 9), 8000)},
        {"clock factor 0", file(header(4, 0), 8000)},
        {"clock factor -3", file(header(4, -3), 8000)},
        {"sample count 0", file(header(8, 0), 8000)},
        {"sample count above capacity", file(header(8, 2097153), 8000)},
        {"trigger type 7", file(header(12, 7), 8000)},
        {"1000 samples in 8,255 bytes", std::vector<uint8_t>(full.begin(), full.end() - 1)},
        {"header only", file(HeaderWith(1000), 0)},
    };
    // Non-default starting values, so that any field a failed read assigned would show up as a
    // difference.
    const CaptureParameters before{200, 5300, 1, 1.5, 1, 300, 5000};
    for (const Case& c : cases) {
        const std::string path = Folder.File("bad.qmw");
        WriteBytes(path, c.bytes);
        CaptureParameters params = before;
        std::string message;
        EXPECT_FALSE(ReadWaveformFile(path, params, Destination.get(), message)) << c.what;
        EXPECT_EQ(message, "ファイルフォーマットエラーです") << c.what;
        EXPECT_EQ(params, before) << c.what;
        EXPECT_TRUE(DestinationUntouched()) << c.what;
    }
}

TEST_F(WaveformFileTest, UnopenablePathsGiveOpenError)
{
    // A missing file, a file in a missing folder, and the folder itself.
    for (const std::string& path : {Folder.File("missing.qmw"), Folder.File("no-folder/x.qmw"), Folder.Path}) {
        CaptureParameters params{};
        std::string message;
        EXPECT_FALSE(ReadWaveformFile(path, params, Destination.get(), message)) << path;
        EXPECT_EQ(message, "ファイルオープンエラーです") << path;
        EXPECT_EQ(params, CaptureParameters{});
    }
}

// Kernel attribute files claim a length of a page but deliver only a few bytes: the
// header read then comes up short, which is a read error, not a format error.
TEST_F(WaveformFileTest, ShortHeaderReadGivesReadError)
{
    const char* candidates[] = {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/kernel/address_bits",
                                "/sys/kernel/profiling"};
    for (const char* path : candidates) {
        struct stat st {};
        // Only a file that stats at 256 bytes or more but yields fewer when read exercises a short
        // header read; the first such file is used.
        if (::stat(path, &st) != 0 || st.st_size < 256 || ReadBytes(path).size() >= 256) {
            continue;
        }
        CaptureParameters params{};
        std::string message;
        EXPECT_FALSE(ReadWaveformFile(path, params, Destination.get(), message));
        EXPECT_EQ(message, "ファイル読み込みエラーです");
        EXPECT_EQ(params, CaptureParameters{});
        return;
    }
    GTEST_SKIP() << "no file here whose length exceeds its content";
}

TEST_F(WaveformFileTest, SaveThatCannotCreateGivesOpenError)
{
    const std::vector<double> samples = VariedSamples(10);
    CaptureParameters params{};
    params.SampleCount = 10;
    // An empty path is also expected to fail at the open.
    for (const std::string& path : {Folder.File("no-folder/x.qmw"), Folder.Path, std::string()}) {
        std::string message;
        EXPECT_FALSE(WriteWaveformFile(path, params, samples.data(), message)) << path;
        EXPECT_EQ(message, "ファイルオープンエラーです") << path;
    }
    // No failed save may leave a temporary or partial file in the folder.
    EXPECT_TRUE(Folder.Names().empty());
}

TEST_F(WaveformFileTest, WriteErrorOnFullDevice)
{
    // Written in place: a device node must never be replaced by a renamed file.
    struct stat before {};
    ASSERT_EQ(::stat("/dev/full", &before), 0);
    const std::vector<double> samples = VariedSamples(1000);
    CaptureParameters params{};
    params.SampleCount = 1000;
    std::string message;
    EXPECT_FALSE(WriteWaveformFile("/dev/full", params, samples.data(), message));
    EXPECT_EQ(message, "ファイル書き込みエラーです");
    struct stat after {};
    ASSERT_EQ(::stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // An unchanged device number on a character node shows /dev/full itself was written, not
    // replaced by a regular file.
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST_F(WaveformFileTest, FailedSaveLeavesOldFileAndNoTemporary)
{
    const std::string path = Folder.File("kept.qmw");
    const std::vector<uint8_t> old = {'o', 'l', 'd'};
    WriteBytes(path, old);
    ::chmod(path.c_str(), 0640);
    const std::vector<double> samples = VariedSamples(10000);
    const CaptureParameters params{};
    std::string message;
    {
        // The 4,096-byte limit is far below the 80,256 bytes of the file, so the save fails part
        // way through.
        test::FileSizeLimit limit(4096);
        EXPECT_FALSE(WriteWaveformFile(path, params, samples.data(), message));
    }
    EXPECT_EQ(message, "ファイル書き込みエラーです");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"kept.qmw"});

    // The same save without the limit replaces the file and keeps its access bits.
    ASSERT_TRUE(WriteWaveformFile(path, params, samples.data(), message));
    EXPECT_EQ(ReadBytes(path).size(), 80256u);
    // The replacement keeps the 0640 set earlier instead of taking a mode from the umask.
    EXPECT_EQ(test::ModeOf(path), 0640u);
    EXPECT_EQ(Folder.Names(), std::vector<std::string>{"kept.qmw"});
}

TEST_F(WaveformFileTest, SaveThroughLinkReplacesLinkedFile)
{
    const std::string real = Folder.File("real.qmw");
    const std::string link = Folder.File("link.qmw");
    WriteBytes(real, {1, 2, 3});
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    const std::vector<double> samples = VariedSamples(5);
    CaptureParameters params{};
    params.SampleCount = 5;
    std::string message;
    ASSERT_TRUE(WriteWaveformFile(link, params, samples.data(), message));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    // The link survives as a link, and the file it points to now holds the 256-byte header plus 5
    // samples of 8 bytes.
    EXPECT_EQ(ReadBytes(real).size(), 256u + 40u);
}

}  // namespace
}  // namespace krv31q
