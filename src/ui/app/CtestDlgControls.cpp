// Creating the main window's controls from the control table.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "app/ButtonIcons.h"
#include "app/ControlTable.h"
#include "app/CtestDlg.h"
#include "app/DialogGeometry.h"
#include "app/DigitsLineEdit.h"
#include "app/ReadoutAccessible.h"
#include "app/SpinButton.h"
#include "settings/ClockTable.h"
#include "settings/TriggerTypes.h"

namespace krv31q::ui {

namespace {

// Height of a closed drop-down list: that of an edit field of the same font.
constexpr int DropDownHeightDu = 14;

// A DigitsEdit gets the digit-filtering field and a ReadOnlyEdit is made read-only. Every kind is
// right-aligned.
QLineEdit* MakeEdit(QWidget* parent, ControlKind kind)
{
    QLineEdit* edit = kind == ControlKind::DigitsEdit ? new DigitsLineEdit(parent) : new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setReadOnly(kind == ControlKind::ReadOnlyEdit);
    return edit;
}

}  // namespace

// Walks MainControls in table order, so creation order follows the table. Each entry's dialog-unit
// box becomes a pixel rectangle. Entries with an id are named and put in ControlsById; the typed
// member pointers are then fetched from that map. The two fixed lists are filled last.
void CtestDlg::CreateControls()
{
    // The table must put each Spin entry right after the edit it serves.
    QWidget* previous = nullptr;  // the spin buttons attach to the edit before them
    for (std::size_t i = 0; i < MainControlCount; ++i) {
        const ControlSpec& spec = MainControls[i];
        const QRect box = DialogBoxToQRect(spec.x, spec.y, spec.w, spec.h);
        const QString text = QString::fromUtf8(spec.text);
        QWidget* widget = nullptr;

        switch (spec.kind) {
        case ControlKind::IconButton: {
            auto* button = new QPushButton(this);
            // With auto-default off, a button that takes focus does not become the dialog's
            // default for Enter.
            button->setAutoDefault(false);
            button->setGeometry(box);
            widget = button;
            break;
        }
        case ControlKind::DropDownList: {
            auto* list = new QComboBox(this);
            // The accessibility factory reads this property when it builds an interface, so it has
            // to be set before any query for this widget.
            list->setProperty(ReadoutProperty, true);  // before anything asks for its interface
            list->setEditable(false);
            // Only position and width come from the table. The height is that of a 14-unit box,
            // for example DialogBoxToQRect(0, 0, 0, 14).height().
            list->setGeometry(box.x(), box.y(), box.width(), DialogBoxToQRect(0, 0, 0, DropDownHeightDu).height());
            widget = list;
            break;
        }
        case ControlKind::Edit:
        case ControlKind::DigitsEdit:
        case ControlKind::ReadOnlyEdit:
            widget = MakeEdit(this, spec.kind);
            widget->setGeometry(box);
            break;
        case ControlKind::Spin: {
            auto* spin = new SpinButton(this);
            // qobject_cast gives null if the previous widget is not a QLineEdit. Only the table
            // box's width is passed; its position is not.
            spin->AttachTo(qobject_cast<QLineEdit*>(previous), box.width());
            widget = spin;
            break;
        }
        case ControlKind::HiddenFrame:
            widget = new QWidget(this);
            widget->setGeometry(box);
            // The frame keeps its table geometry while hidden.
            widget->hide();
            break;
        case ControlKind::Label: {
            auto* label = new QLabel(text, this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Clicks go through the label to whatever lies beneath it.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The dialog font runs wider than the one the layout was drawn for:
            // a label keeps its place but grows to show its whole text.
            const QSize needed = label->sizeHint();
            // For example, a 40-unit box whose text needs more width takes the size hint's width;
            // a box that is already big enough keeps its table size.
            label->setGeometry(box.x(), box.y(), std::max(box.width(), needed.width()),
                               std::max(box.height(), needed.height()));
            widget = label;
            break;
        }
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(this);
            bar->setTextVisible(false);
            bar->setGeometry(box);
            widget = bar;
            break;
        }
        case ControlKind::Readout: {
            auto* readout = new QLabel(this);
            readout->setProperty(ReadoutProperty, true);  // before anything asks for its interface
            readout->setText(text);
            readout->setTextFormat(Qt::PlainText);
            readout->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            readout->setGeometry(box);
            widget = readout;
            break;
        }
        }

        // accessibleName must not be null. An empty string means the widget gets no accessible
        // name.
        if (spec.accessibleName[0] != '\0')
            widget->setAccessibleName(QString::fromUtf8(spec.accessibleName));
        // IdNone entries get no name and no map entry, so Control cannot find them.
        if (spec.id != IdNone) {
            // For example, the Start button (IdStart, 1004) is named "ctl1004".
            widget->setObjectName(QStringLiteral("ctl%1").arg(spec.id));
            ControlsById.insert(spec.id, widget);
        }
        previous = widget;
    }

    // Each helper gives null for an id that is not in the map, or for a widget of another type.
    auto button = [this](int id) { return qobject_cast<QPushButton*>(Control(id)); };
    auto list = [this](int id) { return qobject_cast<QComboBox*>(Control(id)); };
    auto edit = [this](int id) { return qobject_cast<QLineEdit*>(Control(id)); };
    auto spin = [this](int id) { return qobject_cast<SpinButton*>(Control(id)); };

    SearchButton = button(IdSearch);
    DeviceList = list(IdDeviceList);
    SamplingClockList = list(IdSamplingClock);
    TriggerTypeList = list(IdTriggerType);
    ThresholdField = edit(IdThreshold);
    TriggerCountField = edit(IdTriggerCount);
    TriggerCountSpin = spin(IdTriggerCountSpin);
    PreTriggerField = edit(IdPreTriggerCount);
    PreTriggerSpin = spin(IdPreTriggerCountSpin);
    PostTriggerField = edit(IdPostTriggerCount);
    PostTriggerSpin = spin(IdPostTriggerCountSpin);
    SampleCountField = edit(IdSampleCount);
    SampleCountSpin = spin(IdSampleCountSpin);
    StartButton = button(IdStart);
    StopButton = button(IdStop);
    ZoomNormalButton = button(IdZoomNormal);
    ZoomInButton = button(IdZoomIn);
    ZoomOutButton = button(IdZoomOut);
    OpenButton = button(IdOpen);
    SaveButton = button(IdSave);
    CsvSaveButton = button(IdCsvSave);
    Progress = qobject_cast<QProgressBar*>(Control(IdProgress));
    TotalTimeField = edit(IdTotalTime);
    // The ids are listed one by one because the status ids are not consecutive; for example,
    // IdStatus6 is 1033 and IdStatus7 is 1037.
    const int readoutIds[8] = {IdStatus0, IdStatus1, IdStatus2, IdStatus3, IdStatus4, IdStatus5, IdStatus6, IdStatus7};
    for (int i = 0; i < 8; ++i)
        Readouts[i] = qobject_cast<QLabel*>(Control(readoutIds[i]));

    // The two fixed lists; an item's position is the value stored for it.
    for (const ClockEntry& entry : FixedClockEntries)
        SamplingClockList->addItem(QString::fromUtf8(entry.Text));
    // The user setting comes after all the fixed clocks, so its index equals the number of
    // FixedClockEntries.
    SamplingClockList->addItem(QString::fromUtf8(UserSettingText));
    SamplingClockList->setMaxVisibleItems(20);
    for (const char* item : TriggerTypeTexts)
        TriggerTypeList->addItem(QString::fromUtf8(item));
    TriggerTypeList->setMaxVisibleItems(7);
    DeviceList->setMaxVisibleItems(3);
}

void CtestDlg::PutIconsAndTooltips()
{
    const struct {
        QPushButton* button;
        IconKind icon;
    } icons[] = {
        {SearchButton, IconKind::Magnifier},   {StartButton, IconKind::StartTriangle},
        {StopButton, IconKind::StopSquare},    {ZoomNormalButton, IconKind::ZoomNormal},
        {ZoomInButton, IconKind::ZoomIn},      {ZoomOutButton, IconKind::ZoomOut},
        {OpenButton, IconKind::OpenFolder},    {SaveButton, IconKind::Diskette},
        {CsvSaveButton, IconKind::PageAndDiskette},
    };
    for (const auto& entry : icons) {
        entry.button->setIcon(MakeIcon(entry.icon));
        // The icon is a square 8 px smaller than the button's shorter side; for example, a 32×28
        // button gets a 20×20 icon.
        const int side = std::min(entry.button->width(), entry.button->height()) - 8;
        entry.button->setIconSize(QSize(side, side));
    }

    const QString countRange = QStringLiteral("KRV-31QS：1～2097152　KRV-31QT：1～524288");
    const struct {
        QWidget* control;
        QString text;
    } tips[] = {
        {SearchButton, QStringLiteral("Device Search")},
        {SamplingClockList, QStringLiteral("2MHz, 1MHz KRV-31QS only")},
        {SampleCountField, countRange},
        {TriggerCountField, QStringLiteral("1～65536 [Times]")},
        {PreTriggerField, QStringLiteral("[Pre]+[Post] ") + countRange},
        {PostTriggerField, QStringLiteral("[Pre]+[Post] ") + countRange},
        {StartButton, QStringLiteral("Start")},
        {StopButton, QStringLiteral("Stop")},
        {ZoomNormalButton, QStringLiteral("Zoom Normal")},
        {ZoomInButton, QStringLiteral("Zoom In")},
        {ZoomOutButton, QStringLiteral("Zoom Out")},
        {OpenButton, QStringLiteral("File Open")},
        {SaveButton, QStringLiteral("File Save")},
        {CsvSaveButton, QStringLiteral("CSV-File Save")},
    };
    for (const auto& tip : tips)
        tip.control->setToolTip(tip.text);
}

QWidget* CtestDlg::Control(int id) const
{
    // Gives nullptr for an id that was never registered.
    return ControlsById.value(id, nullptr);
}

}  // namespace krv31q::ui
