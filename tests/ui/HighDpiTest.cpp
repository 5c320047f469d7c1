// At a device pixel ratio of 2 the window keeps its layout in logical pixels
// and shows the plot image doubled without blur.

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/ControlTable.h"

namespace krv31q::ui {
namespace {

using testing::DialogUnderTest;

TEST(HighDpi, TheWindowDoublesWithTheSameLayoutAndASharpPlot)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    EXPECT_EQ(w.size(), QSize(1007, 633));
    EXPECT_EQ(w.Geometry.Columns(), 737);
    EXPECT_EQ(w.Control(IdSearch)->geometry(), QRect(18, 45, 27, 27));

    const QImage shown = w.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(2014, 1266)) << "run with QT_SCALE_FACTOR=2";
    // Every image pixel of the plot becomes a 2 × 2 block of the same colour.
    const Rect& plot = w.Geometry.PlotRect;
    for (int y = plot.top; y <= plot.bottom; y += 7) {
        for (int x = plot.left; x <= plot.right; x += 11) {
            const QRgb expected = w.OffscreenImage.pixel(x, y);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ASSERT_EQ(shown.pixel(2 * x + dx, 2 * y + dy), expected) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace krv31q::ui
