#pragma once
#include <QRect>

#include "device/AcquisitionDisplay.h"

namespace krv31q::ui {

class CtestDlg;

// The main window as the capture and monitor threads see it: each drawing
// group holds DrawLock while it draws into the off-screen image and then asks
// for a repaint; texts and controls are changed on the user-interface thread.
// No call waits for that thread while holding DrawLock, since the paint
// handler takes the lock there.
class WindowAcquisitionDisplay : public AcquisitionDisplay {
public:
    explicit WindowAcquisitionDisplay(CtestDlg& dialog) : Dialog(dialog) {}

    CaptureParameters ReadCaptureSettings() override;
    void DrawStandByPlot() override;
    void ClearTitleAndReadouts() override;
    void DrawStatus(int32_t state) override;
    void DrawForNewPreTriggerCount() override;
    void DrawTriggerLine() override;
    void DrawLiveColumn(int32_t x) override;
    void DrawEmptyPlot() override;
    void DrawCapture() override;
    void ShowTitleAndStatistics(const std::array<std::string, 5>& statistics) override;
    void DrawCursor(int32_t x) override;
    void FinishCapture(bool succeeded, const std::string& message) override;

private:
    // Draws under DrawLock, then asks for a repaint of `dirty` (the whole
    // window when empty): a whole-window repaint also repaints every control.
    template <typename Drawing>
    void Draw(Drawing&& drawing, QRect dirty = {});

    CtestDlg& Dialog;
};

}  // namespace krv31q::ui
