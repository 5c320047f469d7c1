// The main window right after start-up: layout, texts and control state, with
// and without the driver libraries.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/ControlTable.h"
#include "app/SpinButton.h"

namespace krv31q::ui {
namespace {

using testing::DialogUnderTest;

// The 21 controls that EnableControls sets, by identifier.
const int StateControls[] = {IdDeviceList,        IdSearch,           IdSamplingClock,        IdTriggerType,
                             IdThreshold,         IdTriggerCount,     IdTriggerCountSpin,     IdPreTriggerCount,
                             IdPreTriggerCountSpin, IdPostTriggerCount, IdPostTriggerCountSpin, IdSampleCount,
                             IdSampleCountSpin,   IdStart,            IdStop,                 IdOpen,
                             IdSave,              IdCsvSave,          IdZoomNormal,           IdZoomIn,
                             IdZoomOut};

// Checks the state right after construction with the full driver libraries: no message, the
// caption, the default settings and the idle enable pattern.
TEST(StartUp, NormalStartShowsTheStartValuesAndTheIdleState)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_EQ(w.windowTitle(), "KRV31Q Viewer v1.0");
    EXPECT_EQ(w.InitialCaption, "KRV31Q Viewer v1.0");
    EXPECT_TRUE(w.IsReady());

    // No device search has run yet, so the list is empty with no selection.
    EXPECT_EQ(w.DeviceList->count(), 0);
    EXPECT_EQ(w.DeviceList->currentIndex(), -1);
    EXPECT_EQ(w.SamplingClockList->currentText(), "500kHz");
    EXPECT_EQ(w.TriggerTypeList->currentText(), "None");
    EXPECT_EQ(w.ThresholdField->text(), "0.00000");
    EXPECT_EQ(w.TriggerCountField->text(), "1");
    EXPECT_EQ(w.PreTriggerField->text(), "0");
    EXPECT_EQ(w.PostTriggerField->text(), "10000");
    EXPECT_EQ(w.SampleCountField->text(), "10000");
    // The readouts start empty and the progress bar hidden, since no capture is held.
    for (QLabel* readout : w.Readouts)
        EXPECT_TRUE(readout->text().isEmpty());
    EXPECT_TRUE(w.Progress->isHidden());

    // The idle pattern for trigger type None greys the threshold and trigger counts and keeps the
    // sample count active. Start is on and Stop off, and Save, CSV save and zoom stay greyed with
    // no capture yet.
    const struct {
        int id;
        bool enabled;
    } expected[] = {
        {IdDeviceList, true},       {IdSearch, true},          {IdSamplingClock, true},
        {IdTriggerType, true},      {IdThreshold, false},      {IdTriggerCount, false},
        {IdTriggerCountSpin, false}, {IdPreTriggerCount, false}, {IdPreTriggerCountSpin, false},
        {IdPostTriggerCount, false}, {IdPostTriggerCountSpin, false}, {IdSampleCount, true},
        {IdSampleCountSpin, true},  {IdStart, true},           {IdStop, false},
        {IdOpen, true},             {IdSave, false},           {IdCsvSave, false},
        {IdZoomNormal, false},      {IdZoomIn, false},         {IdZoomOut, false},
    };
    for (const auto& e : expected)
        EXPECT_EQ(w.Control(e.id)->isEnabled(), e.enabled) << "control " << e.id;
    // Close, About and the total time field are outside StateControls and stay enabled.
    EXPECT_TRUE(w.IsCloseEnabled());
    EXPECT_TRUE(w.AboutAction->isEnabled());
    EXPECT_TRUE(w.TotalTimeField->isEnabled());
}

// Two cases point one library at a missing file, and the third loads the recorder from
// LACKING_DRIVER_PATH. Every case must produce exactly one critical message.
TEST(StartUp, AMissingDriverLibraryIsReportedOnceAndLeavesOnlyAboutAndClose)
{
    const struct {
        const char* usb;
        const char* recorder;
    } cases[] = {
        {"libftd2xx-missing.so", FULL_DRIVER_PATH},
        {FULL_DRIVER_PATH, "libKRV31Q-missing.so"},
        {FULL_DRIVER_PATH, LACKING_DRIVER_PATH},
    };
    for (const auto& c : cases) {
        DialogUnderTest d(c.usb, c.recorder);
        CtestDlg& w = d.Dialog();
        ASSERT_EQ(d.Messages().size(), 1u) << c.usb << " " << c.recorder;
        EXPECT_EQ(d.Messages()[0].text, "KRV-31Qがインストールできていません");
        EXPECT_EQ(d.Messages()[0].icon, QMessageBox::Critical);
        // All 21 controls of StateControls go grey, leaving only Close and About. The driver stays
        // unloaded, yet IsReady still reports true.
        for (int id : StateControls)
            EXPECT_FALSE(w.Control(id)->isEnabled()) << "control " << id;
        EXPECT_TRUE(w.IsCloseEnabled());
        EXPECT_TRUE(w.AboutAction->isEnabled());
        EXPECT_FALSE(w.Driver.IsLoaded());
        EXPECT_TRUE(w.IsReady());
    }
}

TEST(StartUp, ControlsStandAtTheirMappedRectangles)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    EXPECT_EQ(w.size(), QSize(1007, 633));
    // Dialog units times 1.5, halves rounded away from zero, each edge on its own.
    const struct {
        int id;
        QRect rect;
    } cases[] = {
        {IdSearch, QRect(18, 45, 27, 27)},
        {IdPlotFrame, QRect(144, 27, 738, 576)},
        {IdStart, QRect(18, 540, 45, 36)},
        {IdStop, QRect(63, 540, 36, 36)},
        {IdZoomOut, QRect(963, 45, 27, 27)},
        {IdProgress, QRect(9, 621, 990, 12)},
        {IdStatus7, QRect(909, 189, 81, 21)},
        {IdStatusBox, QRect(18, 585, 81, 27)},
        // The spin button takes the right end of its field's rectangle.
        {IdTriggerCount, QRect(18, 324, 66, 21)},
        {IdTriggerCountSpin, QRect(84, 324, 15, 21)},
    };
    // For example, IdSearch at dialog units (12, 30, 18, 18) maps to (18, 45, 27, 27). The trigger
    // count field and its spin share 81 pixels: 66 for the field and 15 for the spin at x = 84.
    for (const auto& c : cases)
        EXPECT_EQ(w.Control(c.id)->geometry(), c.rect) << "control " << c.id;
}

TEST(StartUp, TabStopsFollowTheTemplateOrder)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // With every control enabled, the focus chain visits the tab stops in template order.
    w.EnableControls(true);
    for (int id : {IdThreshold, IdTriggerCount, IdPreTriggerCount, IdPostTriggerCount, IdSave, IdCsvSave,
                   IdZoomNormal, IdZoomIn, IdZoomOut, IdStop})
        w.Control(id)->setEnabled(true);
    const int expected[] = {IdSearch,      IdDeviceList, IdSamplingClock,    IdTriggerType, IdThreshold,
                            IdTriggerCount, IdPreTriggerCount, IdPostTriggerCount, IdSampleCount, IdStart,
                            IdStop,        IdZoomNormal, IdZoomIn,           IdZoomOut,     IdOpen,
                            IdSave,        IdCsvSave,    IdTotalTime};
    // The walk starts at Search and after each check advances along nextInFocusChain, skipping
    // widgets that are hidden, disabled or without tab focus, as Tab would.
    QWidget* current = w.Control(IdSearch);
    for (int id : expected) {
        EXPECT_EQ(current, w.Control(id)) << "expected control " << id << " got " << current->objectName().toStdString();
        do {
            current = current->nextInFocusChain();
        } while (!(current->focusPolicy() & Qt::TabFocus) || !current->isEnabled() || current->isHidden());
    }
    // After the last stop, the total time field, the chain wraps back to Search.
    EXPECT_EQ(current, w.Control(IdSearch));
}

TEST(StartUp, ButtonsCarryIconsTooltipsAndNames)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // Every tool button shows only an icon, with empty text and a non-empty tooltip.
    for (QPushButton* b : {w.SearchButton, w.StartButton, w.StopButton, w.ZoomNormalButton, w.ZoomInButton,
                           w.ZoomOutButton, w.OpenButton, w.SaveButton, w.CsvSaveButton}) {
        EXPECT_FALSE(b->icon().isNull()) << b->accessibleName().toStdString();
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_FALSE(b->toolTip().isEmpty());
    }
    EXPECT_EQ(w.SearchButton->accessibleName(), "Search");
    EXPECT_EQ(w.CsvSaveButton->toolTip(), "CSV-File Save");
    EXPECT_EQ(w.PreTriggerField->toolTip(), "[Pre]+[Post] KRV-31QS：1～2097152　KRV-31QT：1～524288");
    // There are 20 clock items with the user setting at 19, and 7 trigger types. The spin maxima
    // are 2097152 for the sample count, 2097151 for pre-trigger and 65536 for the trigger count.
    EXPECT_EQ(w.SamplingClockList->count(), 20);
    EXPECT_EQ(w.SamplingClockList->itemText(19), "UserSetting");
    EXPECT_EQ(w.TriggerTypeList->count(), 7);
    EXPECT_EQ(w.TriggerTypeList->itemText(4), "Slope-Falling");
    EXPECT_EQ(w.SampleCountSpin->Maximum(), 2097152);
    EXPECT_EQ(w.PreTriggerSpin->Maximum(), 2097151);
    EXPECT_EQ(w.TriggerCountSpin->Maximum(), 65536);
    // The off-screen image has the window's size, so window coordinates index it directly.
    EXPECT_EQ(w.OffscreenImage.size(), QSize(1007, 633));
}

}  // namespace
}  // namespace krv31q::ui
