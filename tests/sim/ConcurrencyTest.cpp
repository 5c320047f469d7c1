// Calls from several threads at once, as a search on one thread and a capture
// on another could make them.
#include "SimFixture.h"

#include <atomic>
#include <thread>

namespace krv31q::sim::test {
namespace {

// Two threads each open their own recorder and read 50,000 samples in chunks while the capture
// runs, calling GetNumberOfDevices between polls. Errors are counted in an atomic because both
// threads add to it, and the main thread checks the total only after joining both.
TEST_F(SimTest, ThreadsCapturingFromTwoRecordersAtOnceEachGetTheirOwnSamples)
{
    // A constant 1 V with no noise must read as 3200 steps in every sample, so any sample taken
    // from the other recorder or left unfilled shows up as a failure.
    Configure({{"KRV31Q_SIM_SPEED", "1000"}, {"KRV31Q_SIM_SIGNAL", "dc:offset=1,noise=0"}});
    std::atomic<int> failures{0};
    auto capture = [&](int32_t serial) {
        uint8_t handle = 0;
        if (sim.OpenBySerialNumber(serial, &handle) != 0 || sim.Start(handle, 0, 40, 50'000) != 0) {
            ++failures;
            return;
        }
        std::vector<double> samples(50'000);
        int32_t read = 0;
        while (read < 50'000) {
            int32_t written = 0;
            if (sim.GetMemoryWriteCount(handle, &written) != 0)
                ++failures;
            for (int32_t n; read < written; read += n) {
                // Chunks of at most 10,000 samples stay within the limit of 124,000 per ReadMemory
                // call.
                n = std::min(written - read, 10'000);
                if (sim.ReadMemory(handle, samples.data() + read, read, n) != 0)
                    ++failures;
            }
            int32_t devices = 0;
            sim.GetNumberOfDevices(&devices);
            std::this_thread::yield();
        }
        for (double v : samples) {
            if (v != 3200 * Step)
                ++failures;
        }
        sim.Stop(handle);
        sim.Close(handle);
    };
    std::thread first(capture, 1001);
    std::thread second(capture, 2001);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);
    // Both threads closed their handles, so none may be left open.
    EXPECT_EQ(sim.OpenHandleCount(), 0);
}

}  // namespace
}  // namespace krv31q::sim::test
