#pragma once
#include <QIcon>

namespace krv31q::ui {

// The program's pictures, drawn in code so they stay sharp at any scale.
enum class IconKind {
    Application,   // a trace on a small screen
    Magnifier,     // Search
    StartTriangle, // green triangle
    StopSquare,    // green square
    ZoomNormal,    // frame with arrow corners
    ZoomIn,        // magnifier with plus
    ZoomOut,       // magnifier with minus
    OpenFolder,
    Diskette,
    PageAndDiskette,
};

QIcon MakeIcon(IconKind kind);
// One picture at a given pixel size (also used for the installed icon files).
QPixmap MakeIconPixmap(IconKind kind, int size);

}  // namespace krv31q::ui
