// Open and Save of waveform files on the user-interface thread.

#include <QApplication>
#include <QPushButton>

#include "app/CtestDlg.h"
#include "files/WaveformFile.h"

namespace krv31q::ui {

namespace {
// The same filter and default suffix serve both Open and Save.
const QString WaveformFilter = QStringLiteral("QMWファイル (*.qmw)");
const QString WaveformSuffix = QStringLiteral("qmw");
}  // namespace

bool CtestDlg::SaveWaveformFile(QString& message)
{
    const QString path = Hooks().GetSaveFileName(this, WaveformFilter, WaveformSuffix);
    // An empty path means cancelled, which reports success, so RunFileAction shows no failure.
    if (path.isEmpty())
        return true;
    std::string text;
    const bool saved = WriteWaveformFile(path.toStdString(), Record.Parameters, Record.SampleBuffer.Data(), text);
    message = QString::fromStdString(text);
    return saved;
}

bool CtestDlg::OpenWaveformFile(QString& message)
{
    const QString path = Hooks().GetOpenFileName(this, WaveformFilter, WaveformSuffix);
    if (path.isEmpty())
        return true;
    // Read into the spare buffer, so a failure leaves the capture in memory as it was.
    CaptureParameters parameters;
    std::string text;
    const bool read =
        ReadWaveformFile(path.toStdString(), parameters, Record.SampleBuffer.SpareData(), text);
    message = QString::fromStdString(text);
    if (!read)
        return false;
    // Only after a successful read does the spare buffer become the capture. The path, the
    // parameters, the settings column and the plot then follow it.
    Record.SampleBuffer.TakeSpare();
    Record.FileName = path.toStdString();
    Record.Parameters = parameters;
    ShowSettings(parameters);
    ShowCaptureInMemory();
    return true;
}

// Runs a pointer-to-member file action under a wait cursor with the controls disabled. The cursor
// is restored before any failure message, and focus then returns to the button.
void CtestDlg::RunFileAction(bool (CtestDlg::*action)(QString&), QPushButton* button)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EnableControls(false);
    QString message;
    const bool succeeded = (this->*action)(message);
    QApplication::restoreOverrideCursor();
    if (!succeeded)
        ShowFailure(message);
    EnableControls(true);
    button->setFocus();
}

void CtestDlg::OnOpen()
{
    RunFileAction(&CtestDlg::OpenWaveformFile, OpenButton);
}

void CtestDlg::OnSave()
{
    RunFileAction(&CtestDlg::SaveWaveformFile, SaveButton);
}

}  // namespace krv31q::ui
