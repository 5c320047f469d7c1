// The settings column of the main window: clock list, trigger type and the
// count fields, wired to the settings logic.

#include <QComboBox>
#include <QLineEdit>

#include "app/CtestDlg.h"
#include "app/SpinButton.h"
#include "settings/CaptureSettingsSnapshot.h"
#include "settings/ClockTable.h"
#include "settings/CountRefresh.h"
#include "settings/SettingsWriters.h"
#include "settings/TimeText.h"
#include "settings/TriggerTypes.h"
#include "settings/WidgetSettingsColumn.h"

namespace krv31q::ui {

void CtestDlg::ConnectSettingsHandlers()
{
    // The settings column object is created before the handlers are connected, since every handler
    // uses it.
    SettingsFields = std::make_unique<WidgetSettingsColumn>(*this);
    // `activated` comes from the user only, so selecting an entry in code
    // raises no selection-change handling.
    connect(SamplingClockList, &QComboBox::activated, this, &CtestDlg::OnSamplingClockActivated);
    connect(TriggerTypeList, &QComboBox::activated, this, &CtestDlg::OnTriggerTypeActivated);
    // The pre-trigger and post-trigger fields share one handler.
    connect(PreTriggerField, &QLineEdit::textChanged, this, &CtestDlg::OnPrePostTriggerCountChanged);
    connect(PostTriggerField, &QLineEdit::textChanged, this, &CtestDlg::OnPrePostTriggerCountChanged);
    connect(SampleCountField, &QLineEdit::textChanged, this, &CtestDlg::OnSampleCountChanged);
}

int32_t CtestDlg::ClockFactorOf(int index) const
{
    return krv31q::ClockFactorOf(index, Record.UserClockFactor);
}

void CtestDlg::SelectClockFactor(int32_t factor)
{
    // ClockSelectionFor decides whether the factor matches a listed clock or becomes the user
    // clock factor.
    const ClockSelection selection = ClockSelectionFor(factor);
    if (selection.BecomesUserClockFactor) {
        Record.UserClockFactor = factor;
        // The user entry is removed and added again with the new text, placing it at the end of
        // the list.
        SamplingClockList->removeItem(UserClockIndex);
        SamplingClockList->addItem(QString::fromStdString(selection.UserItemText));
    }
    SamplingClockList->setCurrentIndex(selection.Index);
}

void CtestDlg::ShowSettings(const CaptureParameters& p)
{
    SelectClockFactor(p.ClockFactor);
    krv31q::ShowSampleCount(*SettingsFields, p.SampleCount);
    TotalTimeField->setText(QString::fromStdString(FormatTotalTime(p.ClockFactor, p.SampleCount)));
    SelectTriggerType(p.TriggerType);
    krv31q::ShowThreshold(*SettingsFields, p.Threshold);
    krv31q::ShowTriggerCount(*SettingsFields, p.TriggerCount);
    krv31q::ShowPrePostCounts(*SettingsFields, p.PreTriggerCount, p.PostTriggerCount);
}

CaptureParameters CtestDlg::ReadCaptureSettings()
{
    return krv31q::ReadCaptureSettings(*SettingsFields, Record.UserClockFactor, Record.Parameters);
}

void CtestDlg::OnSamplingClockActivated(int index)
{
    // The total time is cleared first, so both edge-clock entries leave it empty.
    TotalTimeField->clear();
    if (index == EdgeOnClockIndex || index == EdgeOffClockIndex)
        return;
    if (index == UserClockIndex) {
        uint32_t factor = static_cast<uint32_t>(Record.UserClockFactor);
        // On Cancel the stored factor and the list stay as they were, but the total time is still
        // refreshed below.
        if (Hooks().RunUserClockDialog(this, factor))
            SelectClockFactor(static_cast<int32_t>(factor));
    }
    RefreshTotalTimeForClock(*SettingsFields, Record.UserClockFactor);
}

void CtestDlg::OnTriggerTypeActivated(int index)
{
    const TriggerFieldStates states = FieldStatesFor(index);
    ThresholdField->setEnabled(states.Threshold);
    // The trigger count, pre-trigger and post-trigger fields and their spin buttons are enabled or
    // disabled together.
    for (QWidget* w : std::initializer_list<QWidget*>{TriggerCountField, TriggerCountSpin, PreTriggerField,
                                                      PreTriggerSpin, PostTriggerField, PostTriggerSpin})
        w->setEnabled(states.TriggerCounts);
    SampleCountField->setEnabled(states.SampleCount);
    SampleCountSpin->setEnabled(states.SampleCount);
    // Trigger type 0 refreshes from the sample count; any other type refreshes from the
    // pre-trigger and post-trigger counts.
    if (index != 0)
        OnPrePostTriggerCountChanged();
    else
        OnSampleCountChanged();
}

void CtestDlg::OnPrePostTriggerCountChanged()
{
    // Text changes that arrive before IsReady reports true are ignored.
    if (!IsReady())
        return;
    RefreshPrePost(*SettingsFields, Record.UserClockFactor);
}

void CtestDlg::OnSampleCountChanged()
{
    if (!IsReady())
        return;
    RefreshSampleCount(*SettingsFields, Record.UserClockFactor);
}

}  // namespace krv31q::ui
