#pragma once
// The simulated recorder library, loaded by its path through the driver
// binding as the viewer loads the real one, with its test hooks and call log.

#include <krv31q_sim_hooks.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "device/DriverLibrary.h"

namespace krv31q::test {

using Variables = std::vector<std::pair<std::string, std::string>>;

// One KRV31Q_ReadMemory call of the call log.
struct LoggedRead {
    int64_t Address = 0;
    int64_t Count = 0;
    bool operator==(const LoggedRead&) const = default;
};
void PrintTo(const LoggedRead& read, std::ostream* os);

// Each test states its KRV31Q_SIM_ variables; the rest are unset. The call
// log goes to a file of this process, read back by Log().
class SimDriverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets exactly these variables (and the call log) and resets the library.
    void Configure(const Variables& variables);
    // As Configure, with the recorders' clock frozen at 0 until AdvanceMicroseconds.
    void ConfigureManual(const Variables& variables);
    void AdvanceMicroseconds(int64_t microseconds);
    int32_t OpenHandles() const;

    std::vector<std::string> Log() const;
    // Log lines that begin with the entry point's name.
    std::vector<std::string> LogOf(const std::string& entry) const;
    std::vector<LoggedRead> Reads() const;

    const DriverEntryPoints& Driver() const;

    std::string LogPath;
};

// Polls `ready` every millisecond for up to 10 s; false if it never held.
bool WaitUntil(const std::function<bool()>& ready);

}  // namespace krv31q::test
