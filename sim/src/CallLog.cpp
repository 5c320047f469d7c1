/*
 * Writes one text line for each simulated driver call, appended to the file that Open was given.
 * FormatLine builds the line from the entry point's name, the arguments in call order, the result
 * code and the outputs that CallOutputs collected. Record writes only while Open has left a valid
 * descriptor. Open and the destructor both go through Close, so reopening drops the earlier file
 * first.
 */
#include "CallLog.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace krv31q::sim {

namespace {

std::string RealText(double value)
{
    char text[64];
    // A 64-byte buffer is enough for any double; if the conversion fails, the argument prints as
    // "?".
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : std::string("?");
}

}  // namespace

void CallOutputs::Add(const char* name, int64_t value)
{
    // Each output is appended as " name=value", so Text() begins with a space and follows the
    // result code directly, as in "-> 0 handle=1".
    Written += ' ';
    Written += name;
    Written += '=';
    Written += std::to_string(value);
}

CallLog::~CallLog()
{
    Close();
}

bool CallLog::Open(const std::string& path, std::FILE* messages)
{
    Close();
    Descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (Descriptor < 0) {
        std::fprintf(messages, "krv31q-sim: KRV31Q_SIM_LOG=\"%s\": cannot open (%s); using the default (no call log) instead\n",
                     path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

void CallLog::Close()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
    // The descriptor is reset to -1 even when nothing was open, so Close can run again without
    // closing a stale number; the destructor relies on this after an explicit Close.
    Descriptor = -1;
}

std::string CallLog::FormatLine(EntryPoint entry, std::initializer_list<CallArg> args, int32_t code,
                                const CallOutputs& outputs)
{
    std::string line(NameOf(entry));
    line += '(';
    const char* separator = "";
    for (const CallArg& arg : args) {
        line += separator;
        line += arg.Name;
        line += '=';
        // Arguments not marked real are truncated to int64 before printing, so serial=1001 prints
        // with no decimal point.
        line += arg.IsReal ? RealText(arg.Value) : std::to_string(static_cast<int64_t>(arg.Value));
        separator = ", ";
    }
    line += ") -> ";
    line += std::to_string(code);
    line += outputs.Text();
    line += '\n';
    return line;
}

void CallLog::Record(EntryPoint entry, std::initializer_list<CallArg> args, int32_t code,
                     const CallOutputs& outputs)
{
    if (Descriptor < 0)
        return;
    const std::string line = FormatLine(entry, args, code, outputs);
    // One write per line, so lines of processes sharing the file never interleave.
    const ssize_t written = ::write(Descriptor, line.data(), line.size());
    (void)written;  // a full disk must not change what the recorder answers
}

}  // namespace krv31q::sim
