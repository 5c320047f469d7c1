#pragma once
#include "settings/SettingsColumn.h"

namespace krv31q::ui {

class CtestDlg;

// The settings column of the main window as the settings logic sees it. Safe
// to use from the capture thread: every widget access is carried out on the
// user-interface thread, which this thread waits for.
class WidgetSettingsColumn : public SettingsColumn {
public:
    explicit WidgetSettingsColumn(CtestDlg& dialog) : Dialog(dialog) {}

    int ClockIndex() override;
    int TriggerTypeIndex() override;
    std::string FieldText(SettingsField field) override;
    void SetFieldText(SettingsField field, const std::string& text) override;

private:
    CtestDlg& Dialog;
};

}  // namespace krv31q::ui
