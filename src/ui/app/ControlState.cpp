// Which controls the user can reach, by window state and trigger type.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/CtestDlg.h"
#include "app/SpinButton.h"

namespace krv31q::ui {

// Trigger index 0 enables only the sample count field and its spin. Any other index enables the
// trigger count, pre-trigger and post-trigger controls instead. The threshold field needs an index
// from 1 to 4. Stop follows the worker's busy flag rather than `enable`, so it stays usable while
// everything else is off.
void CtestDlg::EnableControls(bool enable)
{
    const int t = TriggerTypeList->currentIndex();
    const bool valid = Record.CaptureValid;

    CloseAction->setEnabled(enable);
    DeviceList->setEnabled(enable);
    SearchButton->setEnabled(enable);
    SamplingClockList->setEnabled(enable);
    TriggerTypeList->setEnabled(enable);
    ThresholdField->setEnabled(enable && t != 0 && t < 5);
    TriggerCountField->setEnabled(enable && t != 0);
    TriggerCountSpin->setEnabled(enable && t != 0);
    PreTriggerField->setEnabled(enable && t != 0);
    PreTriggerSpin->setEnabled(enable && t != 0);
    PostTriggerField->setEnabled(enable && t != 0);
    PostTriggerSpin->setEnabled(enable && t != 0);
    SampleCountField->setEnabled(enable && t == 0);
    SampleCountSpin->setEnabled(enable && t == 0);
    StartButton->setEnabled(enable);
    StopButton->setEnabled(Record.Run.Busy.load());
    OpenButton->setEnabled(enable);
    SaveButton->setEnabled(enable && valid);
    CsvSaveButton->setEnabled(enable && valid);
    ZoomNormalButton->setEnabled(enable && valid);
    // Zooming also needs a valid capture and room left in that direction, as CanZoomIn and
    // CanZoomOut report.
    ZoomInButton->setEnabled(enable && valid && CanZoomIn());
    ZoomOutButton->setEnabled(enable && valid && CanZoomOut());

    // Make the new states visible before a long action begins.
    repaint();
}

void CtestDlg::ClearStatistics()
{
    // Readouts 0 to 4 hold the statistics; 5 to 7, the cursor readouts, are left alone.
    for (int i = 0; i < 5; ++i)
        Readouts[i]->clear();
}

void CtestDlg::ClearCursorReadouts()
{
    for (int i = 5; i < 8; ++i)
        Readouts[i]->clear();
}

void CtestDlg::SelectTriggerType(uint8_t index)
{
    // An index above 6 becomes -1, which leaves the list with no selection.
    TriggerTypeList->setCurrentIndex(index <= 6 ? index : -1);
}

uint8_t CtestDlg::SelectedTriggerType() const
{
    // With no selection, currentIndex is -1, and the cast turns that into 255.
    return static_cast<uint8_t>(TriggerTypeList->currentIndex());
}

void CtestDlg::ShowFailure(const QString& text)
{
    UiHookSet.ShowMessage(this, text, QMessageBox::NoIcon);
}

}  // namespace krv31q::ui
