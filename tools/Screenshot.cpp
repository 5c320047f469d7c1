// Renders the main window off-screen into a PNG file, for looking at the
// layout and the plot without a display:
//   krv31q-screenshot out.png             the window after start-up
//   krv31q-screenshot out.png demo [N]    with a demonstration capture, zoomed in N times

#include <QApplication>
#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/CtestDlg.h"

namespace {

// A 1 kHz sine of 5 V with some noise and a step, 10,000 samples at 500 kHz,
// 2,000 of them before the trigger.
void PlaceDemoCapture(krv31q::ui::CtestDlg& dialog)
{
    krv31q::CaptureParameters& p = dialog.Record.Parameters;
    p.ClockFactor = 40;
    p.SampleCount = 10000;
    p.TriggerType = 1;
    p.Threshold = 0.0;
    p.TriggerCount = 1;
    p.PreTriggerCount = 2000;
    p.PostTriggerCount = 8000;
    double* samples = dialog.Record.SampleBuffer.Data();
    unsigned noise = 1;
    for (uint32_t i = 0; i < p.SampleCount; ++i) {
        noise = noise * 1103515245u + 12345u;
        const double t = static_cast<double>(i) * 2e-6;
        samples[i] = 5.0 * std::sin(2.0 * M_PI * 1000.0 * t) + ((noise >> 16) % 1000) / 1000.0 * 0.2 - 0.1;
    }
    dialog.ShowSettings(p);
    dialog.ShowCaptureInMemory();
    dialog.EnableControls(true);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s out.png [demo [zoom-levels]]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    krv31q::ui::CtestDlg dialog;
    dialog.OnInitDialog();
    if (argc >= 3 && std::strcmp(argv[2], "demo") == 0) {
        PlaceDemoCapture(dialog);
        const int zoom = argc >= 4 ? std::atoi(argv[3]) : 0;
        for (int i = 0; i < zoom; ++i)
            dialog.OnZoomIn();
    }
    dialog.show();
    QApplication::processEvents();
    return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
