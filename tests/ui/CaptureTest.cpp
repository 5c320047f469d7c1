// The whole road of a capture in the main window, against the simulated
// recorder library loaded by dlopen: search, capture, stop, save, open, CSV.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <fstream>
#include <sstream>

#include "DialogFixture.h"
#include "view/PlotGeometry.h"
#include "krv31q_sim_hooks.h"

namespace krv31q::ui {
namespace {

using testing::DialogUnderTest;

// The simulated library is already loaded by the window; its hooks re-read the
// environment for each scenario.
void ResetSimulator(const char* devices, const char* signal, const char* speed)
{
    setenv("KRV31Q_SIM_DEVICES", devices, 1);
    setenv("KRV31Q_SIM_SIGNAL", signal, 1);
    setenv("KRV31Q_SIM_SPEED", speed, 1);
    unsetenv("KRV31Q_SIM_FAULTS");
    // Reset comes after the setenv calls so the simulator takes up the new devices, signal and
    // speed. Clearing KRV31Q_SIM_FAULTS keeps a fault from an earlier scenario from carrying over.
    KRV31QSim_Reset();
}

class Capture : public ::testing::Test {
protected:
    // Each test builds a fresh window, which loads the two libraries named by these build-time
    // paths itself.
    Capture() : Window(SIM_USB_LIBRARY, SIM_DRIVER_LIBRARY) {}
    CtestDlg& W() { return Window.Dialog(); }

    void RunCapture()
    {
        // The spy is attached before the click, so a capture that finishes at once still has its
        // signal recorded.
        QSignalSpy finished(&W(), &CtestDlg::CaptureFinished);
        W().StartButton->click();
        // Checked straight after the click: Stop enabled and Start disabled while the capture
        // runs.
        EXPECT_TRUE(W().StopButton->isEnabled());
        EXPECT_FALSE(W().StartButton->isEnabled());
        // wait returns false if CaptureFinished does not arrive within 20 s. The ASSERT ends the
        // test there, because every later check needs a finished capture.
        ASSERT_TRUE(finished.wait(20000));
    }

    DialogUnderTest Window;
};

TEST_F(Capture, SearchListsTheRecordersAndSelectsTheLast)
{
    ResetSimulator("S:10,T:7,2:5", "dc:offset=1", "1");
    W().SearchButton->click();
    ASSERT_EQ(W().DeviceList->count(), 3);
    EXPECT_EQ(W().DeviceList->itemText(0), "S/10");
    EXPECT_EQ(W().DeviceList->itemText(1), "T/7");
    // The entry given as "2:5" is expected to be listed as "?/5".
    EXPECT_EQ(W().DeviceList->itemText(2), "?/5");
    EXPECT_EQ(W().DeviceList->currentIndex(), 2);
    EXPECT_EQ(W().Record.DeviceSerials[1], 7);
    EXPECT_TRUE(Window.Messages().empty());
    // A search must leave no recorder handle open.
    EXPECT_EQ(KRV31QSim_OpenHandleCount(), 0);

    ResetSimulator("S:10,T:7", "dc:offset=1", "1");
    // ResetSimulator has just unset the faults, so the fault is set afterwards and a second Reset
    // makes the simulator take it up.
    setenv("KRV31Q_SIM_FAULTS", "GetDeviceType@2=5", 1);
    KRV31QSim_Reset();
    W().SearchButton->click();
    ASSERT_EQ(Window.Messages().size(), 1u);
    EXPECT_EQ(Window.Messages()[0].text, "通信エラーが発生しました");
    // After the failure, the first recorder is still listed but nothing is selected, no handle is
    // left open, and Search can be used again.
    EXPECT_EQ(W().DeviceList->count(), 1) << "entries found before the failure stay";
    EXPECT_EQ(W().DeviceList->currentIndex(), -1);
    EXPECT_EQ(KRV31QSim_OpenHandleCount(), 0);
    EXPECT_TRUE(W().SearchButton->isEnabled());
}

TEST_F(Capture, UntriggeredCaptureIsShownWithTitleStatisticsAndCursor)
{
    // A DC signal at 2.5 V with no noise gives an average of exactly 2.50000 V and an rms of 0.
    ResetSimulator("S:1001", "dc:offset=2.5,noise=0", "20");
    W().SearchButton->click();
    RunCapture();
    CtestDlg& w = W();
    EXPECT_TRUE(Window.Messages().empty());
    EXPECT_TRUE(w.Record.CaptureValid);
    EXPECT_EQ(w.Record.Parameters.SampleCount, 10000u);
    EXPECT_EQ(w.Record.Parameters.PreTriggerCount, 0);
    EXPECT_EQ(w.windowTitle(), "KRV31Q Viewer v1.0 [ Sampling: 500kHz, 10000  Trigger: None ]");
    EXPECT_EQ(w.Readouts[0]->text(), "2.50000 V");
    EXPECT_EQ(w.Readouts[1]->text(), "0.00000 V");
    // Readouts 5 to 7 read 0 mS, 0 and 2.50000 V, which agrees with the cursor standing on the
    // first sample.
    EXPECT_EQ(w.Readouts[6]->text(), "0");
    EXPECT_EQ(w.Readouts[5]->text(), "0 mS");
    EXPECT_EQ(w.Readouts[7]->text(), "2.50000 V");
    EXPECT_TRUE(w.SaveButton->isEnabled());
    EXPECT_TRUE(w.ZoomInButton->isEnabled());
    EXPECT_FALSE(w.StopButton->isEnabled());
    EXPECT_EQ(KRV31QSim_OpenHandleCount(), 0);
    // The trace stands on the 2.5 V row, the cursor on the plot's first column.
    const int y = VoltsToY(w.Geometry, 2.5);
    EXPECT_EQ(w.OffscreenImage.pixel(w.Geometry.PlotRect.left + 100, y), qRgb(0, 255, 0));
    EXPECT_EQ(w.OffscreenImage.pixel(w.Geometry.PlotRect.left, w.Geometry.PlotRect.top + 3), qRgb(255, 0, 0));
}

TEST_F(Capture, TriggeredCaptureKeepsTheRecordersPreTriggerSamples)
{
    // The step at 600 us with a 2 us period triggers at address 300.
    ResetSimulator("S:1001", "step:at=600us,low=0,high=5,noise=0", "20");
    CtestDlg& w = W();
    // setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
    // window's handler for the new trigger type.
    w.TriggerTypeList->setCurrentIndex(1);
    emit w.TriggerTypeList->activated(1);
    w.ThresholdField->setText("2.5");
    // 1000 pre-trigger samples are requested, but only 300 precede the trigger. The capture
    // therefore keeps 300 + 5000 = 5300 samples, as the title shows.
    w.PreTriggerField->setText("1000");
    w.PostTriggerField->setText("5000");
    RunCapture();
    EXPECT_TRUE(Window.Messages().empty());
    EXPECT_EQ(w.Record.Parameters.PreTriggerCount, 300);
    EXPECT_EQ(w.Record.Parameters.PostTriggerCount, 5000);
    EXPECT_EQ(w.Record.Parameters.SampleCount, 5300u);
    EXPECT_EQ(w.View.CursorIndex, 300u);
    // With noise=0, the samples on each side of the step are exactly 0 V and 5 V.
    EXPECT_EQ(w.Record.SampleBuffer.Data()[299], 0.0);
    EXPECT_EQ(w.Record.SampleBuffer.Data()[300], 5.0);
    EXPECT_EQ(w.windowTitle(),
              "KRV31Q Viewer v1.0 [ Sampling: 500kHz, 5300 (300/5000)  Trigger: Level-H, 2.50000V, 1 ]");
    EXPECT_EQ(w.Readouts[6]->text(), "0");
}

TEST_F(Capture, StopWhileWaitingKeepsNothingAndShowsNoMessage)
{
    ResetSimulator("S:1001", "dc:offset=0,noise=0", "1");
    CtestDlg& w = W();
    w.TriggerTypeList->setCurrentIndex(1);
    emit w.TriggerTypeList->activated(1);
    // The threshold of 5 V is above the 0 V DC signal, so the trigger never comes and only Stop
    // ends the wait.
    w.ThresholdField->setText("5");
    QSignalSpy finished(&w, &CtestDlg::CaptureFinished);
    w.StartButton->click();
    // qWait processes events for 100 ms, so the capture is running when close is tried.
    QTest::qWait(100);
    EXPECT_FALSE(w.close()) << "no closing while a capture runs";
    w.StopButton->click();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(Window.Messages().empty());
    EXPECT_FALSE(w.Record.CaptureValid);
    EXPECT_EQ(w.Record.Parameters.SampleCount, 0u);
    EXPECT_FALSE(w.SaveButton->isEnabled());
    EXPECT_EQ(KRV31QSim_OpenHandleCount(), 0);
}

TEST_F(Capture, DriverErrorIsShownOnceWithTheCountsCleared)
{
    ResetSimulator("S:1001", "dc:offset=1", "20");
    // With a fault in ReadMemory, the test expects exactly one message, shown without an icon, and
    // no capture kept.
    setenv("KRV31Q_SIM_FAULTS", "ReadMemory@1=7", 1);
    KRV31QSim_Reset();
    RunCapture();
    ASSERT_EQ(Window.Messages().size(), 1u);
    EXPECT_EQ(Window.Messages()[0].text, "メモリエラーが発生しました");
    EXPECT_EQ(Window.Messages()[0].icon, QMessageBox::NoIcon);
    EXPECT_FALSE(W().Record.CaptureValid);
    EXPECT_EQ(W().Record.Parameters.SampleCount, 0u);
    EXPECT_TRUE(W().StartButton->isEnabled());
    EXPECT_EQ(KRV31QSim_OpenHandleCount(), 0);
}

TEST_F(Capture, SaveOpenAndCsvExportOfACapture)
{
    ResetSimulator("S:1001", "sine:freq=1000,amp=5,noise=0.02", "20");
    RunCapture();
    CtestDlg& w = W();
    // The samples are copied here, because the next capture overwrites the buffer.
    const std::vector<double> captured(w.Record.SampleBuffer.Data(), w.Record.SampleBuffer.Data() + 10000);

    QTemporaryDir folder;
    // The save-file hook returns NextSavePath, so no dialog is shown.
    Window.NextSavePath = folder.filePath("capture.qmw");
    w.SaveButton->click();
    EXPECT_TRUE(Window.Messages().empty());
    // 10000 doubles take 80000 bytes; the other 256 bytes are the rest of the file.
    EXPECT_EQ(QFile(Window.NextSavePath).size(), 80256);

    // Another capture replaces it in memory; opening the file brings it back.
    w.SampleCountField->setText("100");
    RunCapture();
    ASSERT_EQ(w.Record.Parameters.SampleCount, 100u);
    Window.NextOpenPath = Window.NextSavePath;
    w.OpenButton->click();
    EXPECT_TRUE(Window.Messages().empty());
    EXPECT_EQ(w.Record.Parameters.SampleCount, 10000u);
    EXPECT_EQ(w.SampleCountField->text(), "10000");
    // memcmp compares bit for bit, so reopening must restore even the noisy values exactly.
    EXPECT_EQ(0, std::memcmp(w.Record.SampleBuffer.Data(), captured.data(), captured.size() * sizeof(double)));
    EXPECT_EQ(w.windowTitle().toStdString(),
              "KRV31Q Viewer v1.0 - " + Window.NextOpenPath.toStdString()
                  + " [ Sampling: 500kHz, 10000  Trigger: None ]");

    // A broken file changes nothing.
    const QString broken = folder.filePath("broken.qmw");
    // Opening for writing creates an empty file. The temporary QFile closes it when the statement
    // ends.
    QFile(broken).open(QIODevice::WriteOnly);
    Window.NextOpenPath = broken;
    w.OpenButton->click();
    ASSERT_EQ(Window.Messages().size(), 1u);
    EXPECT_EQ(Window.Messages()[0].text, "ファイルフォーマットエラーです");
    EXPECT_EQ(0, std::memcmp(w.Record.SampleBuffer.Data(), captured.data(), captured.size() * sizeof(double)));
    EXPECT_TRUE(w.windowTitle().contains("capture.qmw"));

    QSignalSpy exported(&w, &CtestDlg::ExportFinished);
    Window.NextSavePath = folder.filePath("capture.csv");
    w.CsvSaveButton->click();
    // The export runs in the background, and ExportFinished marks its end. Open stays disabled
    // until then.
    EXPECT_FALSE(w.OpenButton->isEnabled());
    ASSERT_TRUE(exported.wait(10000));
    EXPECT_TRUE(w.Progress->isHidden());
    EXPECT_TRUE(w.OpenButton->isEnabled());
    std::ifstream csv(Window.NextSavePath.toStdString(), std::ios::binary);
    std::stringstream text;
    text << csv.rdbuf();
    const std::string lines = text.str();
    char first[64];
    // The file must begin with sample 0 and its value to five decimals, a CRLF, and then index 1.
    // rfind at position 0 tests for that prefix.
    std::snprintf(first, sizeof first, "0,%.5f\r\n1,", captured[0]);
    EXPECT_EQ(lines.rfind(first, 0), 0u);
    // One newline per sample, so 10000 lines and no header.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 10000);
}

}  // namespace
}  // namespace krv31q::ui
