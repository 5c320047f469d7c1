/*
 * Writes lines and boxes straight into the image's scan lines and uses QPainter only for text. The
 * image must use a 32-bit pixel format, because rows are addressed as QRgb arrays. Both line
 * routines clip to the image and include both ends. FillBox and DrawBox are built from the line
 * routines, so they clip the same way.
 */
#include "view/ImageDrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace krv31q::ui {

void DrawHLine(QImage& image, int x1, int x2, int y, QRgb colour)
{
    if (y < 0 || y >= image.height())
        return;
    // The ends are ordered and clamped to columns 0 … width-1. For example, x1=-5 and x2=3 on a
    // 100-wide image paint columns 0 to 3. If both ends lie off the same side, from exceeds to and
    // the loop paints nothing.
    const int from = std::max(std::min(x1, x2), 0);
    const int to = std::min(std::max(x1, x2), image.width() - 1);
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = from; x <= to; ++x)
        row[x] = colour;
}

void DrawVLine(QImage& image, int x, int y1, int y2, QRgb colour)
{
    if (x < 0 || x >= image.width())
        return;
    const int from = std::max(std::min(y1, y2), 0);
    const int to = std::min(std::max(y1, y2), image.height() - 1);
    // The pointer below is taken from row from, so an empty range must stop here. The horizontal
    // line needs no such check, because its loop alone handles the empty range.
    if (from > to)
        return;
    // bytesPerLine may include padding, so the step between rows comes from it rather than from
    // the width. Dividing by sizeof(QRgb) turns bytes into pixels.
    const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    QRgb* pixel = reinterpret_cast<QRgb*>(image.scanLine(from)) + x;
    for (int y = from; y <= to; ++y, pixel += stride)
        *pixel = colour;
}

void FillBox(QImage& image, const Rect& box, QRgb colour)
{
    for (int y = box.top; y <= box.bottom; ++y)
        DrawHLine(image, box.left, box.right, y, colour);
}

void DrawBox(QImage& image, const Rect& box, QRgb colour)
{
    DrawVLine(image, box.left, box.top, box.bottom, colour);
    DrawVLine(image, box.right, box.top, box.bottom, colour);
    DrawHLine(image, box.left, box.right, box.top, colour);
    DrawHLine(image, box.left, box.right, box.bottom, colour);
}

void DrawText(QImage& image, const QFont& font, const QString& text, int x, int y, TextAnchor anchor,
              QRgb background)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    // Both anchors put the cell's bottom on y. BottomCentre centres the text on x: a 30-pixel text
    // at x=100 spans columns 85 … 114.
    const int left = anchor == TextAnchor::BottomRight ? x - width : x - width / 2;
    const QRect cell(left, y - height, width, height);
    QPainter painter(&image);
    painter.setFont(font);
    painter.fillRect(cell, QColor::fromRgb(background));
    painter.setPen(QColor(0, 0, 0));
    // drawText takes the baseline, so the ascent is added to the cell top to keep the glyphs
    // inside the filled cell.
    painter.drawText(QPoint(cell.left(), cell.top() + metrics.ascent()), text);
}

}  // namespace krv31q::ui
