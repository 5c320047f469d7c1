/*
 * Builds the main window with UiHooks that record messages into a list instead of showing them and
 * answer file dialogs from NextOpenPath and NextSavePath, then initializes and shows it.
 */
#include "DialogFixture.h"

namespace krv31q::ui::testing {

DialogUnderTest::DialogUnderTest(std::string usbLibrary, std::string recorderLibrary)
{
    UiHooks hooks;
    hooks.ShowMessage = [shown = Shown](QWidget*, const QString& text, QMessageBox::Icon icon) {
        shown->push_back({text, icon});
    };
    // The paths are read through this when a dialog would open, so setting them just before a
    // click takes effect.
    hooks.GetOpenFileName = [this](QWidget*, const QString&, const QString&) { return NextOpenPath; };
    hooks.GetSaveFileName = [this](QWidget*, const QString&, const QString&) { return NextSavePath; };
    hooks.UsbDriverLibrary = std::move(usbLibrary);
    hooks.RecorderDriverLibrary = std::move(recorderLibrary);
    Window = std::make_unique<CtestDlg>(std::move(hooks));
    Window->OnInitDialog();
    Window->show();
}

}  // namespace krv31q::ui::testing
