/*
 * Tests WriteCsvFile end to end on real files in a scratch folder. The tests cover the exact bytes
 * of a small export, the progress calls of a large one, the message for each open or write
 * failure, and that a failed export keeps the existing file and leaves no temporary file beside
 * it. LastPosition keeps only the last maximum and position and counts the Start calls.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "files/CsvFile.h"

namespace krv31q {
namespace {

using test::ReadText;
using test::TestFolder;

struct LastPosition final : CsvProgress {
    void Start(uint32_t maximum) override
    {
        Maximum = maximum;
        ++Starts;
    }
    void Advance(uint32_t position) override { Position = position; }
    uint32_t Maximum = 0;
    uint32_t Position = 0;
    int Starts = 0;
};

TEST(CsvFile, ThreeSampleExample)
{
    TestFolder folder;
    const std::vector<double> samples = {-0.5, 0.0, 1.234567};
    const std::string path = folder.File("three.csv");
    std::string message;
    ASSERT_TRUE(WriteCsvFile(path, samples.data(), 3, 1, nullptr, message));
    EXPECT_EQ(message, "正常終了しました");
    // The index is the sample number minus the pre-trigger count 1, so the first line is -1;
    // values get five decimals and each line ends in CR LF.
    EXPECT_EQ(ReadText(path), "-1,-0.50000\r\n0,0.00000\r\n1,1.23457\r\n");
}

TEST(CsvFile, ProgressEndsOnFinalPosition)
{
    TestFolder folder;
    const std::vector<double> samples(64 * 1000 + 5, 0.25);
    LastPosition progress;
    std::string message;
    ASSERT_TRUE(WriteCsvFile(folder.File("p.csv"), samples.data(), static_cast<uint32_t>(samples.size()), 0,
                             &progress, message));
    EXPECT_EQ(progress.Starts, 1);
    // 64,005 samples give 1,000 blocks of 64 lines plus one step for the five leftover lines, so
    // both the maximum and the last position are 1,001.
    EXPECT_EQ(progress.Maximum, 1001u);
    EXPECT_EQ(progress.Position, 1001u);
}

TEST(CsvFile, OpenAndWriteErrors)
{
    TestFolder folder;
    const std::vector<double> samples(1000, -1.0);
    std::string message;
    EXPECT_FALSE(WriteCsvFile(folder.File("no-folder/x.csv"), samples.data(), 1000, 0, nullptr, message));
    EXPECT_EQ(message, "ファイルオープンエラーです");
    // The folder itself cannot be opened as a file, and that too is reported as an open error.
    EXPECT_FALSE(WriteCsvFile(folder.Path, samples.data(), 1000, 0, nullptr, message));
    EXPECT_EQ(message, "ファイルオープンエラーです");
    // /dev/full opens but fails every write, which gives the write error rather than the open
    // error.
    EXPECT_FALSE(WriteCsvFile("/dev/full", samples.data(), 1000, 0, nullptr, message));
    EXPECT_EQ(message, "ファイル書き込みエラーです");
    EXPECT_TRUE(folder.Names().empty());
}

TEST(CsvFile, FailedExportLeavesOldFileAndNoTemporary)
{
    TestFolder folder;
    const std::string path = folder.File("old.csv");
    test::WriteBytes(path, {'k', 'e', 'e', 'p'});
    ::chmod(path.c_str(), 0604);
    const std::vector<double> samples(10000, 3.14159);
    std::string message;
    {
        // The 8,192-byte limit makes the 10,000-line export fail part way; leaving the scope
        // restores the limit before the checks run.
        test::FileSizeLimit limit(8192);
        EXPECT_FALSE(WriteCsvFile(path, samples.data(), 10000, 0, nullptr, message));
    }
    EXPECT_EQ(message, "ファイル書き込みエラーです");
    EXPECT_EQ(ReadText(path), "keep");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"old.csv"});

    ASSERT_TRUE(WriteCsvFile(path, samples.data(), 2, 0, nullptr, message));
    EXPECT_EQ(ReadText(path), "0,3.14159\r\n1,3.14159\r\n");
    EXPECT_EQ(test::ModeOf(path), 0604u);
}

}  // namespace
}  // namespace krv31q
