// The Search button: list the attached recorders and select the last one.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "app/CtestDlg.h"
#include "device/DeviceSearch.h"

namespace krv31q::ui {

bool CtestDlg::SearchDevices(QString& message)
{
    DeviceList->clear();
    std::vector<DeviceEntry> entries;
    std::string text;
    const bool found = krv31q::SearchDevices(Driver.Entry(), entries, text);
    StoreDeviceSerials(entries, Record.DeviceSerials);
    for (const DeviceEntry& entry : entries)
        DeviceList->addItem(QString::fromStdString(entry.Text));
    // After a failure the entries found so far stay, with no selection.
    DeviceList->setCurrentIndex(found ? DeviceList->count() - 1 : -1);
    message = QString::fromStdString(text);
    return found;
}

void CtestDlg::OnSearch()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableControls(false);
    QString message;
    const bool found = SearchDevices(message);
    QApplication::restoreOverrideCursor();
    if (!found)
        ShowFailure(message);
    EnableControls(true);
    SearchButton->setFocus();
}

}  // namespace krv31q::ui
