// The viewer: one main window for the whole run; the program ends with it.

#include <QApplication>

#include <memory>

#include "app/CtestDlg.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KRV31Q Viewer"));
    QApplication::setDesktopFileName(QStringLiteral("krv31q-viewer"));

    // One instance on the heap: it holds the 16 MiB sample buffer and its
    // address must not change while worker threads use it.
    auto dialog = std::make_unique<krv31q::ui::CtestDlg>();
    dialog->OnInitDialog();
    dialog->exec();
    return 0;
}
