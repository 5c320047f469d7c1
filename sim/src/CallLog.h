#pragma once
#include "EntryPointNames.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace krv31q::sim {

// An argument of a call as it appears in the log.
struct CallArg {
    const char* Name;
    double Value;
    bool IsReal = false;  // printed as the shortest text that reads back exactly
};

// The outputs a successful call wrote, in the order written.
class CallOutputs {
public:
    void Add(const char* name, int64_t value);
    const std::string& Text() const { return Written; }

private:
    std::string Written;
};

// KRV31Q_SIM_LOG: one line per call, appended to the file,
//   KRV31Q_OpenBySerialNumber(serial=1001) -> 0 handle=1
// The arguments are those of the call (the destination pointer of
// KRV31Q_ReadMemory left out); the outputs follow only what was written.
class CallLog {
public:
    CallLog() = default;
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;
    ~CallLog();

    // False (and a message naming KRV31Q_SIM_LOG) when the file cannot be opened.
    bool Open(const std::string& path, std::FILE* messages);
    void Close();
    void Record(EntryPoint entry, std::initializer_list<CallArg> args, int32_t code,
                const CallOutputs& outputs);

    static std::string FormatLine(EntryPoint entry, std::initializer_list<CallArg> args,
                                  int32_t code, const CallOutputs& outputs);

private:
    int Descriptor = -1;
};

}  // namespace krv31q::sim
