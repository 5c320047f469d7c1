#pragma once
#include <QRect>

#include "view/DialogUnits.h"

namespace krv31q::ui {

// A dialog-unit box (x, y, width, height) as a widget rectangle in pixels.
inline QRect DialogBoxToQRect(int x, int y, int w, int h)
{
    const Rect r = MapDialogRect(x, y, w, h);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace krv31q::ui
