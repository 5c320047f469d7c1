// CSV-Save: the export runs on its own thread with the progress bar.

#include <QProgressBar>
#include <QPushButton>

#include <chrono>
#include <thread>

#include "app/CtestDlg.h"
#include "app/UiThread.h"
#include "files/CsvFile.h"

namespace krv31q::ui {

namespace {

// Progress of the export, carried over to the progress bar on the user-interface thread.
class ProgressBarUpdates : public CsvProgress {
public:
    explicit ProgressBarUpdates(CtestDlg& dialog) : Dialog(dialog) {}
    void Start(uint32_t maximum) override
    {
        // Calls from the export thread are posted, never waited on. Start sets the range, resets
        // the bar to 0 and shows it.
        PostToUiThread(Dialog, [bar = Dialog.Progress, maximum] {
            bar->setRange(0, static_cast<int>(maximum));
            bar->setValue(0);
            bar->show();
        });
    }
    void Advance(uint32_t position) override
    {
        PostToUiThread(Dialog, [bar = Dialog.Progress, position] { bar->setValue(static_cast<int>(position)); });
    }

private:
    CtestDlg& Dialog;
};

// Applied only after a successful write.
constexpr std::chrono::milliseconds FinalProgressPause{50};

}  // namespace

bool CtestDlg::ExportCsv(uint32_t count, QString& message)
{
    // The file dialog runs on the user-interface thread, and the export thread blocks here until a
    // name is chosen or the dialog is cancelled.
    const QString path = RunOnUiThread(*this, [this] {
        return Hooks().GetSaveFileName(this, QStringLiteral("CSVファイル (*.csv)"), QStringLiteral("csv"));
    });
    // Cancel counts as success with an empty message, so no failure box appears.
    if (path.isEmpty())
        return true;
    ProgressBarUpdates progress(*this);
    std::string text;
    const bool written = WriteCsvFile(path.toStdString(), Record.SampleBuffer.Data(), count,
                                      Record.Parameters.PreTriggerCount, &progress, text);
    if (written)
        std::this_thread::sleep_for(FinalProgressPause);  // let the full bar be seen
    // The bar is hidden whether or not the write succeeded.
    PostToUiThread(*this, [bar = Progress] { bar->hide(); });
    message = QString::fromStdString(text);
    return written;
}

void CtestDlg::OnCsvSave()
{
    // ExportRunning is set before the thread starts, so closeEvent and reject refuse from this
    // point on.
    ExportRunning = true;
    EnableControls(false);
    // Assigning to a joinable std::thread terminates the program, so the previous export thread is
    // joined first.
    if (ExportThread.joinable())
        ExportThread.join();
    // The count is taken on the user-interface thread before the worker starts.
    const uint32_t count = SampleCount();
    ExportThread = std::thread([this, count] {
        QString message;
        const bool written = ExportCsv(count, message);
        PostToUiThread(*this, [this, written, message] {
            if (!written)
                ShowFailure(message);
            EnableControls(true);
            CsvSaveButton->setFocus();
            // The flag is cleared only after the failure message and the re-enabled controls, so
            // closing stays refused until then.
            ExportRunning = false;
            emit ExportFinished();
        });
    });
}

}  // namespace krv31q::ui
