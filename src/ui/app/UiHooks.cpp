/*
 * Fills each empty hook of a UiHooks copy with a modal desktop dialog and returns the copy. Hooks
 * that a caller, such as a test, has already set are left as they are.
 */
#include "app/UiHooks.h"

#include <QFileDialog>

#include "settings/UserSettingDlg.h"

namespace krv31q::ui {

namespace {

QString AskFileName(QWidget* parent, const QString& filter, const QString& suffix, bool save)
{
    QFileDialog dialog(parent);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // Cancelling, or accepting with no file, gives an empty string, which callers read as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

UiHooks WithDesktopDefaults(UiHooks hooks)
{
    if (!hooks.ShowMessage) {
        hooks.ShowMessage = [](QWidget* parent, const QString& text, QMessageBox::Icon icon) {
            QMessageBox box(icon, QString::fromUtf8(AppTitleText), text, QMessageBox::Ok, parent);
            box.exec();
        };
    }
    if (!hooks.GetOpenFileName) {
        hooks.GetOpenFileName = [](QWidget* parent, const QString& filter, const QString& suffix) {
            return AskFileName(parent, filter, suffix, false);
        };
    }
    if (!hooks.GetSaveFileName) {
        hooks.GetSaveFileName = [](QWidget* parent, const QString& filter, const QString& suffix) {
            return AskFileName(parent, filter, suffix, true);
        };
    }
    if (!hooks.RunUserClockDialog) {
        hooks.RunUserClockDialog = [](QWidget* parent, uint32_t& factor) {
            CUserSettingDlg dialog(parent);
            // The factor is copied back only on Accepted, so Cancel leaves the caller's value
            // untouched.
            dialog.ClockFactor = factor;
            if (dialog.exec() != QDialog::Accepted)
                return false;
            factor = dialog.ClockFactor;
            return true;
        };
    }
    return hooks;
}

}  // namespace krv31q::ui
