/*
 * Implements the fixture that drives the simulated recorder library. One process-wide
 * CDriverLibrary loads the library from SIM_LIBRARY_PATH, and a second dlopen of the same path
 * binds the library's test hooks for reset, handle counting and a manual clock. Each test begins
 * by loading both and configuring with no variables. Configure unsets every known KRV31Q_SIM_
 * variable, points the call log at a per-process file, sets the test's own variables and only then
 * resets the library. Log, LogOf and Reads parse that file back, and TearDown clears the
 * variables, resets the library and deletes the log.
 */
#include "SimDriver.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace krv31q::test {

namespace {

// Configure and TearDown clear exactly these names, so a variable left out of this list would
// carry over from one test into the next.
const char* const AllVariables[] = {"KRV31Q_SIM_DEVICES", "KRV31Q_SIM_SPEED",    "KRV31Q_SIM_SIGNAL",
                                    "KRV31Q_SIM_EDGE",    "KRV31Q_SIM_EXTCLOCK", "KRV31Q_SIM_FAULTS",
                                    "KRV31Q_SIM_LOG"};

// A hook stays null when the library cannot be opened or its symbol is absent; SetUp asserts only
// Reset and AdvanceClock before a test runs.
struct Hooks {
    sim::hooks::OpenHandleCountFn OpenHandleCount = nullptr;
    sim::hooks::ResetFn Reset = nullptr;
    sim::hooks::UseManualClockFn UseManualClock = nullptr;
    sim::hooks::AdvanceClockFn AdvanceClock = nullptr;
};

// A function-local static: the library object is built on first use and shared by every test in
// the process, while SetUp calls Load for each test.
CDriverLibrary& Library()
{
    static CDriverLibrary library(SIM_LIBRARY_PATH);
    return library;
}

const Hooks& SimHooks()
{
    // Bound once, on the first call; if dlopen fails here, every hook stays null for the rest of
    // the process and SetUp's assertions fail every later test.
    static const Hooks hooks = [] {
        Hooks bound;
        // The same module the binding loaded: dlopen of the same path shares it.
        void* module = dlopen(SIM_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr)
            return bound;
        // dlsym yields null for a name the module does not export, which leaves that hook null.
        bound.OpenHandleCount =
            reinterpret_cast<sim::hooks::OpenHandleCountFn>(dlsym(module, "KRV31QSim_OpenHandleCount"));
        bound.Reset = reinterpret_cast<sim::hooks::ResetFn>(dlsym(module, "KRV31QSim_Reset"));
        bound.UseManualClock =
            reinterpret_cast<sim::hooks::UseManualClockFn>(dlsym(module, "KRV31QSim_UseManualClock"));
        bound.AdvanceClock = reinterpret_cast<sim::hooks::AdvanceClockFn>(dlsym(module, "KRV31QSim_AdvanceClock"));
        return bound;
    }();
    return hooks;
}

}  // namespace

// Lets googletest show a LoggedRead in failure messages as read(address, count) instead of raw
// bytes.
void PrintTo(const LoggedRead& read, std::ostream* os)
{
    *os << "read(" << read.Address << ", " << read.Count << ")";
}

void SimDriverTest::SetUp()
{
    ASSERT_TRUE(Library().Load()) << SIM_LIBRARY_PATH;
    ASSERT_NE(SimHooks().Reset, nullptr);
    ASSERT_NE(SimHooks().AdvanceClock, nullptr);
    // The process id in the name keeps separate test processes running at once from writing into
    // one log file.
    LogPath = ::testing::TempDir() + "krv31q-acquisition-log-" + std::to_string(getpid()) + ".txt";
    // Every test starts from the all-unset configuration, so a test that never calls Configure
    // still logs to LogPath.
    Configure({});
}

void SimDriverTest::TearDown()
{
    for (const char* name : AllVariables)
        unsetenv(name);
    SimHooks().Reset();
    std::remove(LogPath.c_str());
}

void SimDriverTest::Configure(const Variables& variables)
{
    for (const char* name : AllVariables)
        unsetenv(name);
    // Deleting the old log first means Log() returns only lines written since this configuration.
    std::remove(LogPath.c_str());
    // The log variable is set before the test's own pairs, and setenv overwrites, so a test that
    // passes KRV31Q_SIM_LOG itself wins.
    setenv("KRV31Q_SIM_LOG", LogPath.c_str(), 1);
    for (const auto& [name, value] : variables)
        setenv(name.c_str(), value.c_str(), 1);
    SimHooks().Reset();
}

void SimDriverTest::ConfigureManual(const Variables& variables)
{
    Configure(variables);
    SimHooks().UseManualClock();
}

void SimDriverTest::AdvanceMicroseconds(int64_t microseconds)
{
    // The hook counts in thousandths of a microsecond: 250 microseconds is passed as 250,000.
    SimHooks().AdvanceClock(microseconds * 1000);
}

int32_t SimDriverTest::OpenHandles() const
{
    return SimHooks().OpenHandleCount();
}

std::vector<std::string> SimDriverTest::Log() const
{
    std::vector<std::string> lines;
    std::ifstream file(LogPath);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SimDriverTest::LogOf(const std::string& entry) const
{
    std::vector<std::string> lines;
    for (const std::string& line : Log()) {
        // rfind at position 0 tests only the prefix; appending "(" keeps "KRV31Q_Open" from also
        // matching KRV31Q_OpenBySerialNumber lines.
        if (line.rfind(entry + "(", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

std::vector<LoggedRead> SimDriverTest::Reads() const
{
    std::vector<LoggedRead> reads;
    for (const std::string& line : LogOf("KRV31Q_ReadMemory")) {
        long long handle = 0, address = 0, count = 0;
        int code = -1;
        // A line counts only if all four fields parse and the return code is 0, so failed reads
        // and lines of another shape are left out.
        if (std::sscanf(line.c_str(), "KRV31Q_ReadMemory(handle=%lld, startAddress=%lld, count=%lld) -> %d", &handle,
                        &address, &count, &code)
                == 4
            && code == 0)
            reads.push_back({address, count});
    }
    return reads;
}

const DriverEntryPoints& SimDriverTest::Driver() const
{
    return Library().Entry();
}

bool WaitUntil(const std::function<bool()>& ready)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace krv31q::test
