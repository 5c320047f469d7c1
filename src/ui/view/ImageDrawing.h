#pragma once
// Pixel-exact drawing into the off-screen image: inclusive line ends, solid
// one-pixel pens, text with an opaque background. Anything outside the image
// is clipped.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include "view/Rect.h"
#include "view/ViewColours.h"

namespace krv31q::ui {

inline QRgb ToQRgb(Rgb c)
{
    return qRgb(c.Red, c.Green, c.Blue);
}

void DrawHLine(QImage& image, int x1, int x2, int y, QRgb colour);
void DrawVLine(QImage& image, int x, int y1, int y2, QRgb colour);
// Columns left … right and rows top … bottom, both ends included.
void FillBox(QImage& image, const Rect& box, QRgb colour);
void DrawBox(QImage& image, const Rect& box, QRgb colour);

enum class TextAnchor { BottomRight, BottomCentre };
// Text whose cell has its bottom edge on row y and its right edge (or its
// centre) on column x, black on `background`.
void DrawText(QImage& image, const QFont& font, const QString& text, int x, int y, TextAnchor anchor,
              QRgb background);

}  // namespace krv31q::ui
