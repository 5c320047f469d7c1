#pragma once
#include <cstdint>

#include "view/Rect.h"

namespace krv31q {

// The dialog is laid out in dialog units of its original 9-point font at
// 96 DPI: 6 x 12 pixel base units, so one unit is 1.5 pixels either way.

// a * b / c in 64 bits, rounded half away from zero; the result is clamped
// to the 32-bit range, and c = 0 gives -1 as the window system's MulDiv does.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

int32_t MapDialogUnitsX(int32_t units);  // MulDiv(units, 6, 4)
int32_t MapDialogUnitsY(int32_t units);  // MulDiv(units, 12, 8)

// Pixel rectangle of a control placed at (x, y) with size w x h in dialog
// units. Each edge is mapped on its own, so right = X(x + w) and
// bottom = Y(y + h) are one past the control's last pixel.
Rect MapDialogRect(int32_t x, int32_t y, int32_t w, int32_t h);

}  // namespace krv31q
