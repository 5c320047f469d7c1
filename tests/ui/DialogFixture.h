#pragma once
#include <QMessageBox>
#include <QString>

#include <memory>
#include <vector>

#include "app/CtestDlg.h"

namespace krv31q::ui::testing {

struct ShownMessage {
    QString text;
    QMessageBox::Icon icon;
};

// A main window whose message boxes are recorded instead of shown, built with
// the given driver libraries (paths to test libraries or missing names).
class DialogUnderTest {
public:
    explicit DialogUnderTest(std::string usbLibrary = FULL_DRIVER_PATH,
                             std::string recorderLibrary = FULL_DRIVER_PATH);
    CtestDlg& Dialog() { return *Window; }
    CtestDlg* operator->() { return Window.get(); }
    const std::vector<ShownMessage>& Messages() const { return *Shown; }

    // Answers for the file dialogs; empty means cancel.
    QString NextOpenPath;
    QString NextSavePath;

private:
    std::shared_ptr<std::vector<ShownMessage>> Shown = std::make_shared<std::vector<ShownMessage>>();
    std::unique_ptr<CtestDlg> Window;
};

}  // namespace krv31q::ui::testing
