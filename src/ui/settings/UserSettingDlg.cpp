/*
 * Builds the fixed-size user clock dialog in code. Each exec first runs OnInitDialog, which puts
 * ClockFactor into the factor field. Every later text change, whether typed or stepped by the spin
 * button, reparses the field, shows the frequency and enables OK only for a valid factor, which it
 * also stores in ClockFactor. An event filter on the dialog and its children swallows Enter.
 */
#include "settings/UserSettingDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogGeometry.h"
#include "app/SpinButton.h"
#include "settings/ClockTable.h"
#include "settings/UserClockInput.h"

namespace krv31q::ui {

CUserSettingDlg::CUserSettingDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("UserSetting"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(MapDialogUnitsX(126), MapDialogUnitsY(77));

    // Template order, which is also the tab order.
    FactorField = new QLineEdit(this);
    FactorField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FactorField->setGeometry(DialogBoxToQRect(12, 18, 48, 14));
    FactorField->setAccessibleName(QStringLiteral("Factor"));
    FactorSpin = new SpinButton(this);
    // The spin button takes the pixel width of a 10-unit box from the field's right edge, and the
    // field narrows by the same amount.
    FactorSpin->AttachTo(FactorField, DialogBoxToQRect(48, 18, 10, 14).width());
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setDefault(true);
    OkButton->setGeometry(DialogBoxToQRect(12, 48, 48, 20));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setAutoDefault(false);
    CancelButton->setGeometry(DialogBoxToQRect(66, 48, 48, 20));
    auto* factorLabel = new QLabel(QStringLiteral("Factor"), this);
    factorLabel->setGeometry(DialogBoxToQRect(12, 9, 20, 8).adjusted(0, 0, 20, 4));
    auto* clockLabel = new QLabel(QStringLiteral("SamplingClock"), this);
    clockLabel->setGeometry(DialogBoxToQRect(66, 9, 44, 8).adjusted(0, 0, 30, 4));
    FrequencyField = new QLineEdit(this);
    FrequencyField->setReadOnly(true);
    FrequencyField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FrequencyField->setGeometry(DialogBoxToQRect(66, 18, 48, 14));
    FrequencyField->setAccessibleName(QStringLiteral("SamplingClock"));

    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(FactorField, &QLineEdit::textChanged, this, &CUserSettingDlg::OnFactorChanged);
    // The filter goes only on children that exist at this point, which are all the widgets created
    // above.
    installEventFilter(this);
    for (QObject* child : children())
        child->installEventFilter(this);
}

void CUserSettingDlg::OnInitDialog()
{
    // Ready is false while the field is cleared and filled, so those textChanged signals do
    // nothing. The single explicit check at the end does the work.
    Ready = false;
    FactorField->clear();
    FactorSpin->SetRange(MinUserClockFactor, MaxUserClockFactor);
    FrequencyField->clear();
    // A factor of 0 leaves the field empty, so OK starts disabled.
    if (ClockFactor != 0)
        FactorField->setText(QString::number(ClockFactor));
    FactorField->setToolTip(QStringLiteral("KRV-31QS：10～2097152　KRV-31QT：40～2097152"));
    Ready = true;
    OnFactorChanged();
}

int CUserSettingDlg::exec()
{
    // Re-initialising on each exec makes a reused dialog start from the current ClockFactor.
    OnInitDialog();
    return QDialog::exec();
}

void CUserSettingDlg::OnFactorChanged()
{
    if (!Ready)
        return;
    FrequencyField->clear();
    // Invalid text leaves OK disabled and the frequency empty, while ClockFactor keeps the last
    // valid factor.
    OkButton->setEnabled(false);
    const auto choice = ParseUserClockFactor(FactorField->text().toStdString());
    if (!choice)
        return;
    FrequencyField->setText(QString::fromStdString(choice->FrequencyText));
    ClockFactor = choice->Factor;
    OkButton->setEnabled(true);
}

bool CUserSettingDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter neither presses OK nor closes the dialog.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter are consumed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace krv31q::ui
