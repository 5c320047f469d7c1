// Writes the application icon as PNG files for the hicolor icon theme, from the
// same drawing code the running program uses, so the installed icon cannot
// drift from the window icon:
//   krv31q-icon-export <folder> <size>...
// makes <folder>/<size>x<size>/apps/krv31q-viewer.png for each size.
// Needs a Qt platform; the build runs it with QT_QPA_PLATFORM=offscreen.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

#include "app/ButtonIcons.h"

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <size>...\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (end == argv[i] || *end != '\0' || size < 8 || size > 1024) {
            std::fprintf(stderr, "%s: bad icon size '%s'\n", argv[0], argv[i]);
            return 2;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir)) {
            std::fprintf(stderr, "%s: cannot create %s\n", argv[0], qPrintable(dir));
            return 1;
        }
        const QPixmap pixmap =
            krv31q::ui::MakeIconPixmap(krv31q::ui::IconKind::Application, static_cast<int>(size));
        // Theme lookups trust the folder name, so a pixmap of another size
        // would be shown wrongly scaled.
        if (pixmap.isNull() || pixmap.width() != size || pixmap.height() != size) {
            std::fprintf(stderr, "%s: icon drawing failed at size %ld\n", argv[0], size);
            return 1;
        }
        const QString file = dir + QStringLiteral("/krv31q-viewer.png");
        if (!pixmap.toImage().convertToFormat(QImage::Format_ARGB32).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
