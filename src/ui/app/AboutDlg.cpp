/*
 * Builds the fixed-size About dialog by placing an icon, two plain-text labels and an OK button at
 * absolute positions given in dialog units and mapped to pixels.
 */
#include "app/AboutDlg.h"

#include <QLabel>
#include <QPushButton>

#include "app/ButtonIcons.h"
#include "view/DialogUnits.h"
#include "app/DialogGeometry.h"

#ifndef KRV31Q_VERSION
// Used when the build defines no version of its own.
#define KRV31Q_VERSION "1.0"
#endif

namespace krv31q::ui {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(MapDialogUnitsX(235), MapDialogUnitsY(55));

    auto* icon = new QLabel(this);
    icon->setPixmap(MakeIconPixmap(IconKind::Application, 32));
    // The position is in dialog units, but the size stays at 32 pixels, the size of the pixmap
    // made just above.
    icon->setGeometry(MapDialogUnitsX(11), MapDialogUnitsY(17), 32, 32);

    auto* name = new QLabel(QStringLiteral("KRV31Q Viewer Version 1.0"), this);
    name->setTextFormat(Qt::PlainText);
    name->setGeometry(DialogBoxToQRect(40, 10, 119, 8));

    // __DATE__ is the compiler's date for this file.
    auto* build = new QLabel(QStringLiteral("Version %1, built %2").arg(QStringLiteral(KRV31Q_VERSION),
                                                                        QStringLiteral(__DATE__)),
                             this);
    build->setTextFormat(Qt::PlainText);
    build->setObjectName(QStringLiteral("BuildLabel"));
    build->setGeometry(DialogBoxToQRect(40, 25, 128, 8));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // Default, so Enter accepts the dialog like a click.
    ok->setDefault(true);
    ok->setGeometry(DialogBoxToQRect(178, 7, 50, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace krv31q::ui
