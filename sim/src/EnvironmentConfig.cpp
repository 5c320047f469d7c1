/*
 * Builds a SimConfig from the environment, starting from its defaults and overwriting a field only
 * when its variable is set and the parser accepts it. Variables are read in a fixed order, and the
 * fault list is checked against the recorder list read before it. Each unusable variable is
 * reported on the given stream with its text, the reason and the fallback, and reading goes on
 * with the next variable.
 */
#include "EnvironmentConfig.h"

#include "ConfigParsing.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace krv31q::sim {

namespace {

// The fallback is only text for the message; the value kept is whatever the configuration holds
// after the rejected parse.
void ReportUnusable(std::FILE* messages, const char* variable, const char* text,
                    const std::string& reason, const char* fallback)
{
    std::fprintf(messages, "krv31q-sim: %s=\"%s\": %s; using the default (%s) instead\n",
                 variable, text, reason.c_str(), fallback);
}

// Runs `parse` on the variable's text when it is set; on failure the
// configuration keeps its default and the user is told.
template <typename Parse>
void ReadVariable(std::FILE* messages, const char* variable, const char* fallback, Parse parse)
{
    // An unset variable is skipped without a message, but a set and empty one still goes to its
    // parser.
    const char* text = std::getenv(variable);
    if (text == nullptr)
        return;
    std::string reason;
    if (!parse(text, reason))
        ReportUnusable(messages, variable, text, reason, fallback);
}

}  // namespace

SimConfig ReadEnvironmentConfig(std::FILE* messages)
{
    SimConfig config;
    // Read before KRV31Q_SIM_FAULTS, because the unplug entries are checked against this list.
    ReadVariable(messages, "KRV31Q_SIM_DEVICES", "S:1001,T:2001",
                 [&](const char* text, std::string& reason) {
                     return ParseRecorderList(text, config.Recorders, reason);
                 });
    ReadVariable(messages, "KRV31Q_SIM_SPEED", "1", [&](const char* text, std::string& reason) {
        return ParseSpeed(text, config.Speed, reason);
    });
    ReadVariable(messages, "KRV31Q_SIM_SIGNAL", "sine:freq=1000,amp=5,offset=0,noise=0.02,seed=1",
                 [&](const char* text, std::string& reason) {
                     return ParseSignal(text, config.Signal, reason);
                 });
    ReadVariable(messages, "KRV31Q_SIM_EDGE", "100", [&](const char* text, std::string& reason) {
        return ParseFrequency(text, config.EdgeInputHz, reason);
    });
    ReadVariable(messages, "KRV31Q_SIM_EXTCLOCK", "100000",
                 [&](const char* text, std::string& reason) {
                     return ParseFrequency(text, config.ExternalClockHz, reason);
                 });
    ReadVariable(messages, "KRV31Q_SIM_FAULTS", "no faults",
                 [&](const char* text, std::string& reason) {
                     // Parsed into locals and copied in only after every unplug has been checked,
                     // so a rejected fault text leaves both fault lists at their defaults.
                     std::vector<CallFault> calls;
                     std::vector<UnplugFault> unplugs;
                     if (!ParseFaults(text, calls, unplugs, reason))
                         return false;
                     for (const UnplugFault& unplug : unplugs) {
                         const bool attached =
                             std::any_of(config.Recorders.begin(), config.Recorders.end(),
                                         [&](const RecorderEntry& r) { return r.Serial == unplug.Serial; });
                         if (!attached) {
                             reason = "unplug names serial " + std::to_string(unplug.Serial)
                                      + ", which is not among the recorders";
                             return false;
                         }
                     }
                     config.CallFaults = calls;
                     config.Unplugs = unplugs;
                     return true;
                 });
    ReadVariable(messages, "KRV31Q_SIM_LOG", "no call log",
                 [&](const char* text, std::string&) {
                     config.LogPath = text;  // empty: no log, as when unset
                     return true;
                 });
    return config;
}

}  // namespace krv31q::sim
