#pragma once
// What the dialog asks of the desktop: message boxes and file names. Tests
// replace these so that nothing blocks on a modal window.

#include <QMessageBox>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>

#include "device/DriverLibrary.h"

class QWidget;

namespace krv31q::ui {

// The caption of every message box.
inline constexpr const char* AppTitleText = "KRV31Q Viewer";

struct UiHooks {
    // Shows `text` with the caption `AppTitle` and an OK button; returns when dismissed.
    std::function<void(QWidget* parent, const QString& text, QMessageBox::Icon icon)> ShowMessage;
    // Ask for a file to open or to save; an empty result means cancelled.
    std::function<QString(QWidget* parent, const QString& filter, const QString& suffix)> GetOpenFileName;
    std::function<QString(QWidget* parent, const QString& filter, const QString& suffix)> GetSaveFileName;
    // Runs the user clock dialog with `factor` in it; true on OK, with the new factor.
    std::function<bool(QWidget* parent, uint32_t& factor)> RunUserClockDialog;
    // The libraries probed at start-up, by bare name unless a test says otherwise.
    std::string UsbDriverLibrary = UsbDriverLibraryName;
    std::string RecorderDriverLibrary = DriverLibraryName;
};

// The desktop's own dialogs, used where a hook is left empty.
UiHooks WithDesktopDefaults(UiHooks hooks);

}  // namespace krv31q::ui
