// Construction and start-up of the main window.

#include "app/CtestDlg.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

#include "app/ButtonIcons.h"
#include "app/ControlTable.h"
#include "app/ReadoutAccessible.h"
#include "view/DialogUnits.h"
#include "app/SpinButton.h"
#include "device/WindowAcquisitionDisplay.h"
#include "settings/WidgetSettingsColumn.h"
#include "view/ImageDrawing.h"
#include "view/StatusBox.h"
#include "view/ViewColours.h"

namespace krv31q::ui {

// Driver is declared before UiHookSet, so it reads hooks.RecorderDriverLibrary before the hooks
// are moved into UiHookSet. Swapping the two member declarations would let it read the hooks after
// the move.
CtestDlg::CtestDlg(UiHooks hooks)
    : QDialog(nullptr),
      Driver(hooks.RecorderDriverLibrary),
      UiHookSet(WithDesktopDefaults(std::move(hooks)))
{
    setWindowTitle(QStringLiteral("KRV31Q Viewer v1.0"));
    // Caption, system menu and minimise box; fixed size, no maximise, no grip.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    // The window size comes from the table's dialog units, mapped to pixels once. The window then
    // never resizes, which the off-screen plot image relies on.
    setFixedSize(MapDialogUnitsX(MainDialogWidthDu), MapDialogUnitsY(MainDialogHeightDu));
    QFont dialogFont(QStringLiteral("IPAPGothic"));
    dialogFont.setPointSize(9);
    setFont(dialogFont);
    // The static local runs its lambda only once per process, so the accessibility factory is
    // installed once even if several windows are built.
    static const bool readoutsAccessible = [] {
        QAccessible::installFactory(ReadoutAccessibleFactory);
        return true;
    }();
    (void)readoutsAccessible;
    // CreateControls must come first, because every later step uses the control pointers it fills
    // in. ConnectActionHandlers also creates AcquisitionView.
    CreateControls();
    CreateWindowMenu();
    ConnectSettingsHandlers();
    ConnectViewHandlers();
    ConnectActionHandlers();
    // Enter is dropped for every control of the window, as for the window itself.
    qApp->installEventFilter(this);
}

CtestDlg::~CtestDlg()
{
    // The filter is removed first, so no application event reaches the window while it is being
    // torn down.
    qApp->removeEventFilter(this);
    // Closing is refused while a worker runs; what is left is at most a thread
    // that has posted its last step and is returning.
    if (CaptureThread.joinable())
        CaptureThread.join();
    if (ExportThread.joinable())
        ExportThread.join();
    // The library is unloaded only after both worker threads have been joined.
    Driver.Unload();
}

void CtestDlg::ConnectActionHandlers()
{
    // AcquisitionView holds a reference to this window and lives as long as it does.
    AcquisitionView = std::make_unique<WindowAcquisitionDisplay>(*this);
    connect(SearchButton, &QPushButton::clicked, this, &CtestDlg::OnSearch);
    connect(StartButton, &QPushButton::clicked, this, &CtestDlg::OnStart);
    connect(StopButton, &QPushButton::clicked, this, &CtestDlg::OnStop);
    connect(OpenButton, &QPushButton::clicked, this, &CtestDlg::OnOpen);
    connect(SaveButton, &QPushButton::clicked, this, &CtestDlg::OnSave);
    connect(CsvSaveButton, &QPushButton::clicked, this, &CtestDlg::OnCsvSave);
}

void CtestDlg::CreateWindowMenu()
{
    WindowMenu = new QMenu(this);
    AboutAction = WindowMenu->addAction(QStringLiteral("バージョン情報(&A)..."));
    WindowMenu->addSeparator();
    CloseAction = WindowMenu->addAction(QStringLiteral("閉じる(&C)"));
    connect(AboutAction, &QAction::triggered, this, &CtestDlg::ShowAboutBox);
    connect(CloseAction, &QAction::triggered, this, &CtestDlg::close);

    // The keyboard ways to the window menu.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(keys);
        shortcut->setShortcutContext(Qt::WindowShortcut);
        // The menu opens below the lower-left corner of the focused control, or of the window when
        // nothing has focus.
        connect(shortcut, &QAction::triggered, this, [this] {
            QWidget* anchor = focusWidget() != nullptr ? focusWidget() : this;
            ShowWindowMenu(anchor->mapToGlobal(QPoint(0, anchor->height())));
        });
        addAction(shortcut);
    }
}

void CtestDlg::OnInitDialog()
{
    setWindowIcon(MakeIcon(IconKind::Application));

    // The marker image is built pixel by pixel: each MarkerPattern entry is mapped to a colour
    // through MarkerPixelColour.
    MarkerBitmap = QImage(MarkerWidth, MarkerHeight, QImage::Format_RGB32);
    for (int32_t row = 0; row < MarkerHeight; ++row)
        for (int32_t column = 0; column < MarkerWidth; ++column)
            MarkerBitmap.setPixel(column, row, ToQRgb(MarkerPixelColour(MarkerPattern[row][column])));
    SetUpPlotGeometry();

    AxisFont = QFont(QStringLiteral("IPAGothic"));
    AxisFont.setPixelSize(12);
    AxisFont.setWeight(QFont::Normal);
    AxisFont.setStyleHint(QFont::Monospace);
    AxisFont.setStyleStrategy(QFont::NoAntialias);
    StatusFont = AxisFont;

    for (QLabel* readout : Readouts)
        readout->clear();

    // Keeps the title as the constructor set it.
    InitialCaption = windowTitle();

    Record.SetStartValues();
    View = ViewState{};

    // No device is selected until a search fills and chooses one.
    DeviceList->setCurrentIndex(-1);

    // Settings texts, written before the ready marker so no change handler runs.
    ShowSettings(Record.Parameters);
    // The sample count runs from 1 to SampleCapacity. Pre-trigger runs from 0 to SampleCapacity-1
    // and post-trigger from 0 to SampleCapacity; the two are not checked against each other here.
    SampleCountSpin->SetRange(1, static_cast<int>(SampleCapacity));
    TriggerCountSpin->SetRange(1, 65536);
    PreTriggerSpin->SetRange(0, static_cast<int>(SampleCapacity) - 1);
    PostTriggerSpin->SetRange(0, static_cast<int>(SampleCapacity));

    Progress->hide();

    // ProbeDriver calls EnableControls, which reads Record, so Record must have its start values
    // by now.
    ProbeDriver();

    ButtonFaceColour = palette().color(QPalette::Button).rgb();
    // The plot image matches the fixed window size and is drawn with the start background and the
    // StatusStandBy box before the first paint.
    OffscreenImage = QImage(size(), QImage::Format_RGB32);
    DrawBackground();
    DrawStatusBox(StatusStandBy);

    // IsReady compares against this same text, so it turns true only from here on.
    ReadyMarker = QStringLiteral("abcdefghijklmn");

    // This must follow CreateControls, because icon sizes are taken from the button geometry it
    // set.
    PutIconsAndTooltips();
}

void CtestDlg::ProbeDriver()
{
    // Load is tried only when the library file is present, because the && stops early.
    const bool installed = IsLibraryPresent(UiHookSet.UsbDriverLibrary) && Driver.Load();
    if (installed) {
        EnableControls(true);
        return;
    }
    UiHookSet.ShowMessage(this, QStringLiteral("KRV-31Qがインストールできていません"), QMessageBox::Critical);
    EnableControls(false);
    // EnableControls(false) also disabled CloseAction, so it is switched back on to let the window
    // menu still close a window that has no driver.
    CloseAction->setEnabled(true);
}

}  // namespace krv31q::ui
