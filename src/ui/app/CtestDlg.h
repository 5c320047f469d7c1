#pragma once
// The main window. It owns all program state for the whole run: the controls,
// the capture record with its sample buffer, the view state, the off-screen
// plot image with its lock, and the driver binding. Its behaviour is split by
// concern over several source files.

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

#include "app/CaptureRecord.h"
#include "app/UiHooks.h"
#include "device/DriverLibrary.h"
#include "view/PlotGeometry.h"
#include "view/TraceColumns.h"
#include "view/ViewState.h"

class QAction;
class QTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;

namespace krv31q::ui {

class SpinButton;
class WidgetSettingsColumn;
class WindowAcquisitionDisplay;

class CtestDlg : public QDialog {
    Q_OBJECT
public:
    explicit CtestDlg(UiHooks hooks = {});
    ~CtestDlg() override;

    // The start-up steps after the controls exist: geometry, start values,
    // settings texts, driver probe, control state, the first plot image.
    void OnInitDialog();

    // --- control state and busy handling
    void EnableControls(bool enable);
    void ClearStatistics();
    void ClearCursorReadouts();
    void SelectTriggerType(uint8_t index);
    uint8_t SelectedTriggerType() const;
    bool IsReady() const { return ReadyMarker == QLatin1String("abcdefghijklmn"); }
    bool IsCloseEnabled() const;

    // --- sampling clock, trigger and count settings
    void SelectClockFactor(int32_t factor);
    int32_t ClockFactorOf(int index) const;
    // The settings a capture is made with; callable from the capture thread.
    CaptureParameters ReadCaptureSettings();
    void ShowSettings(const CaptureParameters& parameters);
    void OnSamplingClockActivated(int index);
    void OnTriggerTypeActivated(int index);
    void OnPrePostTriggerCountChanged();
    void OnSampleCountChanged();

    // --- device search, capture, files
    bool SearchDevices(QString& message);
    void OnSearch();
    void OnStart();
    void OnStop();
    bool SaveWaveformFile(QString& message);
    bool OpenWaveformFile(QString& message);
    void OnOpen();
    void OnSave();
    // Runs on the CSV thread.
    bool ExportCsv(uint32_t count, QString& message);
    void OnCsvSave();

    // Shows a failure message the way every action does (no icon).
    void ShowFailure(const QString& text);

    // Looks a control up by its identifier.
    QWidget* Control(int id) const;

    // --- state (public so that the concern files and the tests reach it, as plain members)
    CaptureRecord Record;
    CDriverLibrary Driver;
    QImage OffscreenImage;
    std::binary_semaphore DrawLock{1};
    QString ReadyMarker;
    QString InitialCaption;
    const QString AppTitle = QString::fromUtf8(AppTitleText);
    QFont AxisFont;
    QFont StatusFont;
    std::atomic<bool> ExportRunning{false};  // a CSV export is on its thread

    // --- waveform view: geometry, zoom window and cursor, trace tables
    PlotGeometry Geometry;
    ViewState View;
    TraceColumns Trace;
    QImage MarkerBitmap;
    bool Dragging = false;
    QPoint DragPoint;
    QTimer* DragTimer = nullptr;

    void SetUpPlotGeometry();
    uint32_t SampleCount() const { return Record.Parameters.SampleCount; }
    int32_t IndexToX(uint32_t index) const;
    void BuildTraceColumns();
    void DrawBackground();
    void DrawVoltGrid(int32_t x1, int32_t x2);
    void DrawTimeTicks(int32_t x1, int32_t x2);
    void DrawTickLabel(uint32_t index);
    void DrawTickLine(uint32_t index);
    void DrawTriggerLine(int32_t x1, int32_t x2);
    void DrawStatusBox(int32_t state);
    void DrawTraceColumns(int32_t x1, int32_t x2);
    void EraseCursor(int32_t x);
    // The cursor line and marker only; ShowCursorReadouts writes the readouts.
    void DrawCursorLine(int32_t x);
    void DrawCursor(int32_t x);
    void ShowCursorReadouts();
    void MoveCursorDisplay(int32_t oldX, int32_t newX);
    // Steps 1 to 6 of a full redraw: trace tables, background, ticks, trigger
    // line, "Stand by", trace.
    void DrawWholePlot();
    void RedrawPlot();
    // A capture has just been placed in memory on this thread: view at the
    // whole capture with the cursor on the trigger sample, drawn, titled and
    // summarised, then marked valid.
    void ShowCaptureInMemory();
    void UpdateWindowTitle();
    void ResetWindowTitle();
    void ShowStatistics();
    void SetStatisticsTexts(const std::array<std::string, 5>& texts);
    QRgb ButtonFace() const;
    QRgb ButtonFaceColour = 0;  // the palette's button face, read once at start-up

    // --- cursor and zoom
    bool CanZoomIn() const;
    bool CanZoomOut() const;
    void ZoomIn();
    void ZoomOut();
    void ZoomNormal();
    void OnZoomIn();
    void OnZoomOut();
    void OnZoomNormal();
    void OnDragTimer();

    // Controls.
    QPushButton* SearchButton = nullptr;
    QComboBox* DeviceList = nullptr;
    QComboBox* SamplingClockList = nullptr;
    QComboBox* TriggerTypeList = nullptr;
    QLineEdit* ThresholdField = nullptr;
    QLineEdit* TriggerCountField = nullptr;
    SpinButton* TriggerCountSpin = nullptr;
    QLineEdit* PreTriggerField = nullptr;
    SpinButton* PreTriggerSpin = nullptr;
    QLineEdit* PostTriggerField = nullptr;
    SpinButton* PostTriggerSpin = nullptr;
    QLineEdit* SampleCountField = nullptr;
    SpinButton* SampleCountSpin = nullptr;
    QPushButton* StartButton = nullptr;
    QPushButton* StopButton = nullptr;
    QPushButton* ZoomNormalButton = nullptr;
    QPushButton* ZoomInButton = nullptr;
    QPushButton* ZoomOutButton = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CsvSaveButton = nullptr;
    QProgressBar* Progress = nullptr;
    QLineEdit* TotalTimeField = nullptr;
    QLabel* Readouts[8] = {};  // STATUS0 … STATUS7

    // The window's context menu (About, Close).
    QMenu* WindowMenu = nullptr;
    QAction* AboutAction = nullptr;
    QAction* CloseAction = nullptr;

    const UiHooks& Hooks() const { return UiHookSet; }

signals:
    // The end of a capture's or an export's busy pattern has run.
    void CaptureFinished();
    void ExportFinished();

public slots:
    void ShowAboutBox();
    void ShowWindowMenu(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void CreateWindowMenu();
    void ConnectSettingsHandlers();
    void ConnectViewHandlers();
    void ConnectActionHandlers();
    void RunFileAction(bool (CtestDlg::*action)(QString&), QPushButton* button);
    void PutIconsAndTooltips();
    void ProbeDriver();
    bool WorkerRunning() const;

    UiHooks UiHookSet;
    std::unique_ptr<WidgetSettingsColumn> SettingsFields;
    std::unique_ptr<WindowAcquisitionDisplay> AcquisitionView;
    std::thread CaptureThread;
    std::thread ExportThread;
    QHash<int, QWidget*> ControlsById;
};

}  // namespace krv31q::ui
