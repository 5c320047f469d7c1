// Saving, opening and exporting a full capture (2,097,152 samples) against plain
// write(2)/read(2) of the same bytes. Files go to $KRV31Q_BENCH_DIR (default /tmp);
// the last saved waveform file and CSV file stay there for compare.sh.
//
// Writers run twice: /new writes a file name that does not exist yet (the old file is
// removed outside the timing), /replace writes over the file of the previous iteration.
// On ext4 the two differ: replacing a file by rename starts the new file's write-back
// at once, and a truncated or replaced file may wait for its own write-back to end.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/CaptureRecord.h"
#include "files/CsvFile.h"
#include "files/CsvWriter.h"
#include "files/WaveformFile.h"
#include "files/WaveformHeader.h"

namespace {

using krv31q::CaptureParameters;
using krv31q::SampleCapacity;

constexpr int32_t PreTrigger = 100000;

std::string BenchFolder()
{
    const char* dir = std::getenv("KRV31Q_BENCH_DIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

// A full capture: a 1 kHz sine of ±10 V at 500 kHz with some noise, as a recorder gives it.
struct Capture {
    Capture() : Store(std::make_unique<krv31q::SampleStore>())
    {
        Parameters.SampleCount = SampleCapacity;
        Parameters.TriggerType = 3;
        Parameters.PreTriggerCount = PreTrigger;
        Parameters.PostTriggerCount = static_cast<int32_t>(SampleCapacity) - PreTrigger;
        std::mt19937_64 random(7);
        std::normal_distribution<double> noise(0.0, 0.01);
        double* data = Store->Data();
        for (uint32_t k = 0; k < SampleCapacity; ++k) {
            data[k] = 10.0 * std::sin(k * (2.0 * M_PI / 500.0)) + noise(random);
        }
    }
    CaptureParameters Parameters;
    std::unique_ptr<krv31q::SampleStore> Store;
};

Capture& TheCapture()
{
    static Capture capture;
    return capture;
}

constexpr std::size_t WaveformBytes = krv31q::WaveformHeaderSize + std::size_t{SampleCapacity} * sizeof(double);

enum Target { NewFile = 0, ReplaceFile = 1 };

void RemoveUntimedIfNew(benchmark::State& state, const std::string& path)
{
    if (state.range(0) == NewFile) {
        state.PauseTiming();
        ::unlink(path.c_str());
        state.ResumeTiming();
    }
}

struct CountingProgress final : krv31q::CsvProgress {
    void Start(uint32_t) override {}
    void Advance(uint32_t position) override { Last = position; }
    uint32_t Last = 0;
};

struct NullSink final : krv31q::CsvSink {
    bool Write(const char*, std::size_t size) override
    {
        Bytes += size;
        return true;
    }
    std::size_t Bytes = 0;
};

void CsvExport(benchmark::State& state)
{
    Capture& c = TheCapture();
    const std::string path = BenchFolder() + "/krv31q-bench.csv";
    CountingProgress progress;
    std::string message;
    for (auto _ : state) {
        RemoveUntimedIfNew(state, path);
        if (!krv31q::WriteCsvFile(path, c.Store->Data(), SampleCapacity, PreTrigger, &progress, message)) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    struct stat st {};
    ::stat(path.c_str(), &st);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * st.st_size);
    state.counters["file_bytes"] = static_cast<double>(st.st_size);
}
BENCHMARK(CsvExport)->ArgName("replace")->Arg(NewFile)->Arg(ReplaceFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The formatting alone, without the file.
void CsvFormatOnly(benchmark::State& state)
{
    Capture& c = TheCapture();
    NullSink sink;
    for (auto _ : state) {
        krv31q::WriteCsvLines(sink, c.Store->Data(), SampleCapacity, PreTrigger, nullptr);
    }
    state.SetBytesProcessed(static_cast<int64_t>(sink.Bytes));
}
BENCHMARK(CsvFormatOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void SaveWaveform(benchmark::State& state)
{
    Capture& c = TheCapture();
    const std::string path = BenchFolder() + "/krv31q-bench.qmw";
    std::string message;
    for (auto _ : state) {
        RemoveUntimedIfNew(state, path);
        if (!krv31q::WriteWaveformFile(path, c.Parameters, c.Store->Data(), message)) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WaveformBytes));
}
BENCHMARK(SaveWaveform)->ArgName("replace")->Arg(NewFile)->Arg(ReplaceFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// What saving costs at the least: the same bytes from one buffer, one write(2) into a
// file cut to length 0.
void PlainWrite(benchmark::State& state)
{
    std::vector<char> bytes(WaveformBytes);
    std::memcpy(bytes.data() + krv31q::WaveformHeaderSize, TheCapture().Store->Data(),
                WaveformBytes - krv31q::WaveformHeaderSize);
    const std::string path = BenchFolder() + "/krv31q-bench-plain.bin";
    for (auto _ : state) {
        RemoveUntimedIfNew(state, path);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::close(fd) != 0) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
    ::unlink(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WaveformBytes));
}
BENCHMARK(PlainWrite)->ArgName("replace")->Arg(NewFile)->Arg(ReplaceFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpenWaveform(benchmark::State& state)
{
    Capture& c = TheCapture();
    const std::string path = BenchFolder() + "/krv31q-bench.qmw";
    std::string message;
    if (!krv31q::WriteWaveformFile(path, c.Parameters, c.Store->Data(), message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    CaptureParameters read;
    for (auto _ : state) {
        if (!krv31q::ReadWaveformFile(path, read, c.Store->SpareData(), message)) {
            state.SkipWithError(message.c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WaveformBytes));
}
BENCHMARK(OpenWaveform)->Unit(benchmark::kMillisecond)->UseRealTime();

// What opening costs at the least: one read(2) of the whole file into memory.
void PlainRead(benchmark::State& state)
{
    Capture& c = TheCapture();
    const std::string path = BenchFolder() + "/krv31q-bench.qmw";
    std::string message;
    if (!krv31q::WriteWaveformFile(path, c.Parameters, c.Store->Data(), message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    std::vector<char> bytes(WaveformBytes);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::close(fd) != 0) {
            state.SkipWithError("plain read failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * WaveformBytes));
}
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
