// Keys, closing and the window menu of the main window.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/AboutDlg.h"

namespace krv31q::ui {
namespace {

using testing::DialogUnderTest;

TEST(WindowBehaviour, EnterIsDroppedInFieldsAndOnButtons)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // finished would fire if a key press closed the dialog.
    QSignalSpy finished(&w, &QDialog::finished);

    // Neither Return nor Enter reaches the field as returnPressed, and neither clicks a focused
    // button.
    QSignalSpy returned(w.SampleCountField, &QLineEdit::returnPressed);
    QTest::keyClick(w.SampleCountField, Qt::Key_Return);
    QTest::keyClick(w.SampleCountField, Qt::Key_Enter);
    EXPECT_EQ(returned.count(), 0);

    QSignalSpy clicked(w.OpenButton, &QPushButton::clicked);
    w.OpenButton->setFocus();
    QTest::keyClick(w.OpenButton, Qt::Key_Return);
    QTest::keyClick(w.OpenButton, Qt::Key_Enter);
    EXPECT_EQ(clicked.count(), 0);

    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(w.isVisible());
}

TEST(WindowBehaviour, EscapeEndsTheProgramOnlyWhenNoWorkerRuns)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // Escape is ignored while a capture run is busy or an export runs. With both clear it hides
    // the dialog with the Rejected result.
    w.Record.Run.Busy = true;
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.Record.Run.Busy = false;
    w.ExportRunning = true;
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.ExportRunning = false;
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST(WindowBehaviour, CloseIsRefusedWhileTheCloseItemIsGreyed)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // EnableControls(false) greys the close item, and close() then returns false with the window
    // still shown.
    w.EnableControls(false);
    EXPECT_FALSE(w.IsCloseEnabled());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    w.EnableControls(true);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
}

TEST(WindowBehaviour, AboutBoxOpensInEveryState)
{
    for (bool busy : {false, true}) {
        // A missing USB library leaves About enabled, and both the idle and busy states are tried.
        DialogUnderTest d("libftd2xx-missing.so");
        CtestDlg& w = d.Dialog();
        w.Record.Run.Busy = busy;
        w.EnableControls(false);
        ASSERT_TRUE(w.AboutAction->isEnabled());
        QString caption;
        QString buildText;
        // The About box runs modally, so a zero-delay timer fires inside its event loop. It reads
        // the caption and BuildLabel text, then accepts the box so trigger() returns.
        QTimer::singleShot(0, [&] {
            auto* about = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
            if (about != nullptr) {
                caption = about->windowTitle();
                if (auto* label = about->findChild<QLabel*>(QStringLiteral("BuildLabel")))
                    buildText = label->text();
                about->accept();
            }
        });
        w.AboutAction->trigger();
        EXPECT_EQ(caption, "バージョン情報");
        EXPECT_TRUE(buildText.contains("1.0.0")) << buildText.toStdString();
        // Busy is cleared again before the fixture is destroyed.
        w.Record.Run.Busy = false;
    }
}

}  // namespace
}  // namespace krv31q::ui
