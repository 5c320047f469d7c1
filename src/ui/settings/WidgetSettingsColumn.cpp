/*
 * Implements the settings column over the dialog's widgets. Each accessor wraps its widget read or
 * write in a lambda handed to RunOnUiThread together with the dialog, and returns whatever the
 * lambda yields. FieldOf maps a SettingsField to its line edit, so the two text accessors share
 * one lookup and differ only in reading or setting the text.
 */
#include "settings/WidgetSettingsColumn.h"

#include <QComboBox>
#include <QLineEdit>
#include <QThread>

#include "app/CtestDlg.h"
#include "app/UiThread.h"

namespace krv31q::ui {

namespace {

// Each of the six listed fields maps to its own line edit. A value not among the cases leaves the
// switch and gets null.
QLineEdit* FieldOf(CtestDlg& dialog, SettingsField field)
{
    switch (field) {
    case SettingsField::Threshold: return dialog.ThresholdField;
    case SettingsField::TriggerCount: return dialog.TriggerCountField;
    case SettingsField::PreTriggerCount: return dialog.PreTriggerField;
    case SettingsField::PostTriggerCount: return dialog.PostTriggerField;
    case SettingsField::SampleCount: return dialog.SampleCountField;
    case SettingsField::TotalTime: return dialog.TotalTimeField;
    }
    return nullptr;
}

}  // namespace

int WidgetSettingsColumn::ClockIndex()
{
    // The combo box is read inside the lambda rather than here, so the widget is touched only
    // where RunOnUiThread runs it. The int the lambda returns is passed straight back.
    return RunOnUiThread(Dialog, [this] { return Dialog.SamplingClockList->currentIndex(); });
}

int WidgetSettingsColumn::TriggerTypeIndex()
{
    return RunOnUiThread(Dialog, [this] { return Dialog.TriggerTypeList->currentIndex(); });
}

std::string WidgetSettingsColumn::FieldText(SettingsField field)
{
    return RunOnUiThread(Dialog, [this, field] { return FieldOf(Dialog, field)->text().toStdString(); });
}

void WidgetSettingsColumn::SetFieldText(SettingsField field, const std::string& text)
{
    // text is captured by reference and not copied into the lambda, so the caller's string must
    // outlive the lambda's run.
    RunOnUiThread(Dialog, [this, field, &text] { FieldOf(Dialog, field)->setText(QString::fromStdString(text)); });
}

}  // namespace krv31q::ui
