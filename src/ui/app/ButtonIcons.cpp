/*
 * Draws the toolbar and application icons as vector pictures with QPainter instead of loading
 * images. Each picture is laid out on a 32-unit grid; MakeIconPixmap scales the painter to the
 * requested pixel size, and DrawKind picks the drawing for an IconKind, combining helpers for
 * composite icons such as a magnifier with a sign. MakeIcon renders one kind at several sizes into
 * a single QIcon.
 */
#include "app/ButtonIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace krv31q::ui {

namespace {

// All pictures are drawn on a 32 × 32 grid and scaled by the painter.
void DrawMagnifier(QPainter& p)
{
    p.setPen(QPen(QColor(40, 40, 40), 2.5));
    p.setBrush(QColor(200, 230, 255));
    // The lens is centred at (13, 13) with radius 9, so the handle starts just outside it at (20,
    // 20).
    p.drawEllipse(QPointF(13, 13), 9, 9);
    p.setPen(QPen(QColor(90, 60, 30), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28, 28));
}

void DrawLensSign(QPainter& p, bool plus)
{
    p.setPen(QPen(QColor(0, 0, 0), 2.5));
    // The bar runs 4.5 units either side of the lens centre, well inside its radius of 9.
    p.drawLine(QPointF(8.5, 13), QPointF(17.5, 13));
    if (plus)
        p.drawLine(QPointF(13, 8.5), QPointF(13, 17.5));
}

// Fills the triangle tip, a, b; the corner arrows point outward with their tips on the grid's
// corners.
void DrawArrowHead(QPainter& p, QPointF tip, QPointF a, QPointF b)
{
    QPainterPath path(tip);
    path.lineTo(a);
    path.lineTo(b);
    path.closeSubpath();
    p.fillPath(path, QColor(0, 0, 0));
}

void DrawZoomNormal(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(9, 9, 14, 14));
    p.setPen(QPen(QColor(0, 0, 0), 2));
    // Each diagonal runs from beside a corner of the square to the arrowhead in the same corner.
    p.drawLine(QPointF(8, 8), QPointF(4, 4));
    p.drawLine(QPointF(24, 8), QPointF(28, 4));
    p.drawLine(QPointF(8, 24), QPointF(4, 28));
    p.drawLine(QPointF(24, 24), QPointF(28, 28));
    DrawArrowHead(p, QPointF(2, 2), QPointF(9, 3), QPointF(3, 9));
    DrawArrowHead(p, QPointF(30, 2), QPointF(23, 3), QPointF(29, 9));
    DrawArrowHead(p, QPointF(2, 30), QPointF(9, 29), QPointF(3, 23));
    DrawArrowHead(p, QPointF(30, 30), QPointF(23, 29), QPointF(29, 23));
}

void DrawFolder(QPainter& p)
{
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(QColor(230, 190, 60));
    QPainterPath back;
    back.moveTo(3, 9);
    back.lineTo(11, 9);
    back.lineTo(13, 12);
    back.lineTo(26, 12);
    back.lineTo(26, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.drawPath(back);
    // The front panel is drawn after the back so that it covers the back's lower part.
    p.setBrush(QColor(255, 220, 100));
    QPainterPath front;
    front.moveTo(3, 27);
    front.lineTo(8, 16);
    front.lineTo(30, 16);
    front.lineTo(26, 27);
    front.closeSubpath();
    p.drawPath(front);
}

void DrawDiskette(QPainter& p, QRectF r)
{
    // The design is 26 units square; s maps it into r using r's width for both axes, so r is taken
    // as square: a width of 17 gives s of about 0.65.
    const double s = r.width() / 26.0;
    auto at = [&](double x, double y) { return QPointF(r.left() + x * s, r.top() + y * s); };
    p.setPen(QPen(QColor(10, 30, 80), 1.2));
    p.setBrush(QColor(40, 80, 180));
    p.drawRect(QRectF(at(0, 0), at(26, 26)));
    p.setBrush(QColor(230, 230, 230));
    p.drawRect(QRectF(at(6, 0), at(20, 9)));
    p.setBrush(QColor(40, 80, 180));
    p.drawRect(QRectF(at(15, 2), at(18, 7)));
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(QRectF(at(4, 13), at(22, 26)));
}

void DrawPage(QPainter& p)
{
    p.setPen(QPen(QColor(80, 80, 80), 1.2));
    p.setBrush(QColor(255, 255, 255));
    QPainterPath page;
    page.moveTo(2, 1);
    page.lineTo(16, 1);
    page.lineTo(22, 7);
    page.lineTo(22, 26);
    page.lineTo(2, 26);
    page.closeSubpath();
    p.drawPath(page);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Four text lines, at rows 8, 12, 16 and 20.
    for (int y = 8; y <= 20; y += 4)
        p.drawLine(QPointF(5, y), QPointF(18, y));
}

void DrawApplication(QPainter& p)
{
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(QColor(0, 0, 0));
    // These colours have the same values as the plot background, grid, trigger line and trace
    // colours in ViewColours.
    p.drawRoundedRect(QRectF(2, 4, 28, 24), 3, 3);
    p.setPen(QPen(QColor(168, 168, 168), 1));
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    p.setPen(QPen(QColor(255, 255, 0), 1.2));
    p.drawLine(QPointF(12, 6), QPointF(12, 26));
    QPainterPath trace;
    trace.moveTo(4, 16);
    for (int x = 4; x <= 28; ++x)
        trace.lineTo(x, 16 - 7 * std::sin((x - 4) * 0.52));
    p.setPen(QPen(QColor(0, 255, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
}

void DrawKind(QPainter& p, IconKind kind)
{
    switch (kind) {
    case IconKind::Application: DrawApplication(p); break;
    case IconKind::Magnifier: DrawMagnifier(p); break;
    case IconKind::ZoomIn:
        DrawMagnifier(p);
        DrawLensSign(p, true);
        break;
    case IconKind::ZoomOut:
        DrawMagnifier(p);
        DrawLensSign(p, false);
        break;
    case IconKind::StartTriangle: {
        QPainterPath triangle(QPointF(7, 3));
        triangle.lineTo(28, 16);
        triangle.lineTo(7, 29);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(0, 100, 0), 1.5));
        p.setBrush(QColor(0, 190, 0));
        p.drawPath(triangle);
        break;
    }
    case IconKind::StopSquare:
        p.setPen(QPen(QColor(0, 100, 0), 1.5));
        p.setBrush(QColor(0, 190, 0));
        p.drawRect(QRectF(6, 6, 20, 20));
        break;
    case IconKind::ZoomNormal: DrawZoomNormal(p); break;
    case IconKind::OpenFolder: DrawFolder(p); break;
    case IconKind::Diskette: DrawDiskette(p, QRectF(3, 3, 26, 26)); break;
    case IconKind::PageAndDiskette:
        DrawPage(p);
        // Drawn after the page so that the smaller diskette sits on top of its lower right.
        DrawDiskette(p, QRectF(14, 14, 17, 17));
        break;
    }
}

}  // namespace

QPixmap MakeIconPixmap(IconKind kind, int size)
{
    QPixmap pixmap(size, size);
    // Transparent first, so any area the drawing leaves alone shows through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 32-unit grid onto size pixels: size 16 gives a factor of 0.5.
    painter.scale(size / 32.0, size / 32.0);
    DrawKind(painter, kind);
    return pixmap;
}

QIcon MakeIcon(IconKind kind)
{
    QIcon icon;
    // QIcon chooses among these pixmaps by the size it is asked to show.
    for (int size : {16, 20, 24, 28, 32, 48, 64, 128})
        icon.addPixmap(MakeIconPixmap(kind, size));
    return icon;
}

}  // namespace krv31q::ui
