#pragma once
// The settings column as the core logic sees it: the two list selections and
// the texts of the edit fields. The window implements it. Calls made on the
// capture thread must be carried out on the user-interface thread; setting a
// field's text raises that field's change event, as typing does.

#include <string>

namespace krv31q {

enum class SettingsField {
    Threshold,
    TriggerCount,
    PreTriggerCount,
    PostTriggerCount,
    SampleCount,
    TotalTime,
};

class SettingsColumn {
public:
    virtual ~SettingsColumn() = default;
    virtual int ClockIndex() = 0;        // -1 when nothing is selected
    virtual int TriggerTypeIndex() = 0;  // -1 when nothing is selected
    virtual std::string FieldText(SettingsField field) = 0;
    virtual void SetFieldText(SettingsField field, const std::string& text) = 0;
};

}  // namespace krv31q
