// Painting, closing, the window menu and the Enter filter of the main window.

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>

#include "app/AboutDlg.h"
#include "app/CtestDlg.h"

namespace krv31q::ui {

void CtestDlg::paintEvent(QPaintEvent* event)
{
    // The plot is never drawn here: painting is one copy of the prepared image.
    QPainter painter(this);
    DrawLock.acquire();
    painter.drawImage(event->rect(), OffscreenImage, event->rect());
    DrawLock.release();
}

bool CtestDlg::WorkerRunning() const
{
    return Record.Run.Busy.load() || ExportRunning.load();
}

bool CtestDlg::IsCloseEnabled() const
{
    return CloseAction->isEnabled();
}

void CtestDlg::closeEvent(QCloseEvent* event)
{
    // The title bar's close and Alt+F4 are refused while Close is greyed, and
    // always while a worker thread still uses the window.
    if (!IsCloseEnabled() || WorkerRunning()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CtestDlg::reject()
{
    // Escape ends the program, but never under a running capture or export.
    if (WorkerRunning())
        return;
    QDialog::reject();
}

void CtestDlg::contextMenuEvent(QContextMenuEvent* event)
{
    ShowWindowMenu(event->globalPos());
}

void CtestDlg::ShowWindowMenu(const QPoint& globalPos)
{
    WindowMenu->popup(globalPos);
}

void CtestDlg::ShowAboutBox()
{
    CAboutDlg about(this);
    about.exec();
}

bool CtestDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && widget != nullptr
            && (widget == this || isAncestorOf(widget)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace krv31q::ui
