// Renders the main window off-screen into a PNG file, for looking at the layout
// without a display: krv31q-screenshot out.png

#include <QApplication>
#include <QPixmap>

#include <cstdio>

#include "app/CtestDlg.h"

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    krv31q::ui::CtestDlg dialog;
    dialog.OnInitDialog();
    dialog.show();
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
