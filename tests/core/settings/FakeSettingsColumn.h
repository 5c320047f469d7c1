#pragma once
// A settings column held in memory that records every text written into it,
// in order, so tests can check what the user would see change.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "settings/SettingsColumn.h"

namespace krv31q {

class FakeSettingsColumn : public SettingsColumn {
public:
    using Write = std::pair<SettingsField, std::string>;

    int Clock = 2;        // 500kHz
    int TriggerType = 0;  // None
    std::map<SettingsField, std::string> Texts;
    std::vector<Write> Writes;

    int ClockIndex() override { return Clock; }
    int TriggerTypeIndex() override { return TriggerType; }
    std::string FieldText(SettingsField field) override { return Texts[field]; }
    void SetFieldText(SettingsField field, const std::string& text) override
    {
        Texts[field] = text;
        Writes.emplace_back(field, text);
    }
};

inline std::ostream& operator<<(std::ostream& out, SettingsField field)
{
    static const char* const names[] = {"Threshold", "TriggerCount", "PreTriggerCount",
                                        "PostTriggerCount", "SampleCount", "TotalTime"};
    return out << names[static_cast<int>(field)];
}

}  // namespace krv31q
