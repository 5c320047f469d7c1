// The settings column of the main window: enabling by trigger type, the count
// and total time refresh, the clock list with the user clock, reading the
// settings from the capture thread, and the field input rules.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

#include "DialogFixture.h"
#include "app/SpinButton.h"
#include "settings/UserSettingDlg.h"

namespace krv31q::ui {
namespace {

using testing::DialogUnderTest;

// A user's pick in a drop-down list.
void Choose(QComboBox* list, int index)
{
    // Calling setCurrentIndex alone does not emit activated, because Qt sends that signal only for
    // user interaction, so the signal is emitted by hand to run the window's pick handling.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// The expected totals fit clock factors dividing 20 MHz: factor 40 gives 500 kHz, so 10000 samples
// × 2 µs = 20 mS. Index 0 is 2 MHz, so 3 samples × 0.5 µs = 1.5 uS.
TEST(Settings, TotalTimeFollowsTheCountsAndTheClock)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    EXPECT_EQ(w.TotalTimeField->text(), "20 mS");

    w.SampleCountField->setText("3");
    Choose(w.SamplingClockList, 0);  // 2MHz
    EXPECT_EQ(w.TotalTimeField->text(), "1.5 uS");
    // An empty count clears the total time, and a later clock change keeps it empty rather than
    // computing from a missing count.
    w.SampleCountField->setText("");
    EXPECT_EQ(w.TotalTimeField->text(), "");
    Choose(w.SamplingClockList, 2);
    EXPECT_EQ(w.TotalTimeField->text(), "") << "no count, no total time";
    w.SampleCountField->setText("10000");
    EXPECT_EQ(w.TotalTimeField->text(), "20 mS");
    // Item 17 yields no total time even with a valid count of 10000.
    Choose(w.SamplingClockList, 17);  // Edge-On
    EXPECT_EQ(w.TotalTimeField->text(), "");

    Choose(w.SamplingClockList, 2);
    // With trigger type 1 the sample count is derived as pre + post, 1000 + 4000 = 5000, and at
    // 500 kHz 5000 × 2 µs gives 10 mS.
    Choose(w.TriggerTypeList, 1);
    w.PreTriggerField->setText("1000");
    w.PostTriggerField->setText("4000");
    EXPECT_EQ(w.SampleCountField->text(), "5000");
    EXPECT_EQ(w.TotalTimeField->text(), "10 mS");
    // A pre-trigger count of 2097152 is refused, so the total time clears while the sample count
    // keeps the last valid sum.
    w.PreTriggerField->setText("2097152");
    w.PostTriggerField->setText("0");
    EXPECT_EQ(w.TotalTimeField->text(), "");
    EXPECT_EQ(w.SampleCountField->text(), "5000") << "the last valid sum stays";
}

TEST(Settings, TriggerTypeEnablesItsFields)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // Each row gives a trigger type and whether the threshold, the trigger, pre and post count
    // fields with their spins, and the sample count are enabled. Types 1 and 4 enable threshold
    // and counts, 5 and 6 only counts, and 0 only the sample count.
    const struct {
        int type;
        bool threshold, counts, sampleCount;
    } cases[] = {
        {1, true, true, false}, {4, true, true, false}, {5, false, true, false},
        {6, false, true, false}, {0, false, false, true},
    };
    for (const auto& c : cases) {
        Choose(w.TriggerTypeList, c.type);
        EXPECT_EQ(w.ThresholdField->isEnabled(), c.threshold) << c.type;
        for (QWidget* f : {(QWidget*)w.TriggerCountField, (QWidget*)w.TriggerCountSpin, (QWidget*)w.PreTriggerField,
                           (QWidget*)w.PreTriggerSpin, (QWidget*)w.PostTriggerField, (QWidget*)w.PostTriggerSpin})
            EXPECT_EQ(f->isEnabled(), c.counts) << c.type;
        EXPECT_EQ(w.SampleCountField->isEnabled(), c.sampleCount) << c.type;
        EXPECT_EQ(w.SampleCountSpin->isEnabled(), c.sampleCount) << c.type;
        // EnableControls applies the same rule.
        w.EnableControls(true);
        EXPECT_EQ(w.ThresholdField->isEnabled(), c.threshold) << c.type;
        EXPECT_EQ(w.PreTriggerField->isEnabled(), c.counts) << c.type;
        EXPECT_EQ(w.SampleCountField->isEnabled(), c.sampleCount) << c.type;
    }
}

TEST(Settings, UserClockBecomesItem19AndAFixedFactorSelectsItsEntry)
{
    uint32_t answer = 0;
    bool confirm = true;
    uint32_t offered = 0;
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // The hook is reached through a const_cast so a lambda replaces the user clock dialog. It
    // records the factor offered, writes back answer and returns confirm.
    UiHooks& hooks = const_cast<UiHooks&>(w.Hooks());
    hooks.RunUserClockDialog = [&](QWidget*, uint32_t& factor) {
        offered = factor;
        factor = answer;
        return confirm;
    };

    // The dialog is first offered the current factor 40. Factor 33 gives 20 MHz / 33 = 606.0606kHz
    // as item 19's text and 10000 × 33 / 20 MHz = 16.5 mS.
    answer = 33;
    Choose(w.SamplingClockList, 19);
    EXPECT_EQ(offered, 40u);
    EXPECT_EQ(w.SamplingClockList->currentIndex(), 19);
    EXPECT_EQ(w.SamplingClockList->itemText(19), "606.0606kHz");
    EXPECT_EQ(w.Record.UserClockFactor, 33);
    EXPECT_EQ(w.TotalTimeField->text(), "16.5 mS");

    // The dialog is now offered the stored 33. Answering 40, the factor of the fixed 500kHz entry,
    // selects index 2 instead, and item 19's text and the stored user factor 33 stay unchanged.
    answer = 40;
    Choose(w.SamplingClockList, 19);
    EXPECT_EQ(offered, 33u);
    EXPECT_EQ(w.SamplingClockList->currentIndex(), 2);
    EXPECT_EQ(w.SamplingClockList->itemText(19), "606.0606kHz");
    EXPECT_EQ(w.Record.UserClockFactor, 33);

    // A cancelled dialog still leaves item 19 selected with the earlier user factor, so
    // ClockFactorOf gives 33 for it. With no selection (-1) it gives 40.
    confirm = false;
    answer = 99;
    Choose(w.SamplingClockList, 19);
    EXPECT_EQ(w.SamplingClockList->currentIndex(), 19);
    EXPECT_EQ(w.Record.UserClockFactor, 33);
    EXPECT_EQ(w.ClockFactorOf(w.SamplingClockList->currentIndex()), 33);
    EXPECT_EQ(w.ClockFactorOf(-1), 40);
}

TEST(Settings, UserClockDialogOffersOkOnlyForValidFactors)
{
    // ClockFactor is set before OnInitDialog so that the field and the frequency start from 40 and
    // 500.0000kHz.
    CUserSettingDlg dialog;
    dialog.ClockFactor = 40;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.FactorField->text(), "40");
    EXPECT_EQ(dialog.FrequencyField->text(), "500.0000kHz");
    EXPECT_TRUE(dialog.OkButton->isEnabled());
    // Factor 9 and factor 2097153 lie outside the accepted range and 'abc' is no number, so the
    // frequency clears and OK greys. Factor 10 gives 2.0000MHz and 20001 gives 999.9500Hz.
    const struct {
        const char* text;
        const char* frequency;
    } cases[] = {{"9", ""}, {"2097153", ""}, {"abc", ""}, {"10", "2.0000MHz"}, {"20001", "999.9500Hz"}};
    for (const auto& c : cases) {
        dialog.FactorField->setText(c.text);
        EXPECT_EQ(dialog.FrequencyField->text(), c.frequency) << c.text;
        EXPECT_EQ(dialog.OkButton->isEnabled(), c.frequency[0] != '\0') << c.text;
    }
    // ClockFactor follows only valid input, here the last valid text, 20001.
    EXPECT_EQ(dialog.ClockFactor, 20001u) << "the last valid factor typed";
    // Return in the factor field must not close the shown dialog, and Up steps the factor by one,
    // from 20001 to 20002.
    dialog.show();
    QTest::keyClick(dialog.FactorField, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.FactorField, Qt::Key_Up);
    EXPECT_EQ(dialog.FactorField->text(), "20002");
}

TEST(Settings, CaptureSettingsAreReadFromTheCaptureThread)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    Choose(w.TriggerTypeList, 1);
    w.ThresholdField->setText("1e3");
    w.TriggerCountField->setText("65537");
    w.PreTriggerField->setText("1000000");
    w.PostTriggerField->setText("1500000");

    // The read runs on a separate std::thread as a capture does. The GUI thread keeps processing
    // events in 5 ms slices until done is set, so a read that needs the GUI thread can finish
    // before join.
    CaptureParameters read;
    bool done = false;
    std::thread capture([&] {
        read = w.ReadCaptureSettings();
        done = true;
    });
    while (!done)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    capture.join();

    // 1e3 parses to 1000, and 65537 exceeds the trigger count maximum 65536, so it falls back to
    // the stored 1. Pre + post = 2500000 exceeds 2097152, so pre becomes 2097152 − 1500000 =
    // 597152, and the corrected values are written back to the fields.
    EXPECT_EQ(read.ClockFactor, 40);
    EXPECT_EQ(read.TriggerType, 1);
    EXPECT_EQ(read.Threshold, 1000.0);
    EXPECT_EQ(read.TriggerCount, 1) << "65537 gives way to the stored value";
    EXPECT_EQ(read.PreTriggerCount, 597152);
    EXPECT_EQ(read.PostTriggerCount, 1500000);
    EXPECT_EQ(read.SampleCount, 2097152u);
    EXPECT_EQ(w.TriggerCountField->text(), "1");
    EXPECT_EQ(w.PreTriggerField->text(), "597152");
    EXPECT_EQ(w.SampleCountField->text(), "2097152");
}

TEST(Settings, DigitsFieldsRefuseTypedNonDigitsButTakePastedText)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    // Typed keys other than digits are refused, so typing '12a-3.' over the selection leaves 123.
    w.SampleCountField->setFocus();
    w.SampleCountField->selectAll();
    QTest::keyClicks(w.SampleCountField, "12a-3.");
    EXPECT_EQ(w.SampleCountField->text(), "123");
    // Pasting bypasses the key filter, so '4x5' lands in the field, and since it is no valid count
    // the total time clears.
    QApplication::clipboard()->setText("4x5");
    w.SampleCountField->selectAll();
    w.SampleCountField->paste();
    EXPECT_EQ(w.SampleCountField->text(), "4x5");
    EXPECT_EQ(w.TotalTimeField->text(), "");
    // The threshold field takes any text.
    Choose(w.TriggerTypeList, 1);
    w.ThresholdField->selectAll();
    QTest::keyClicks(w.ThresholdField, "-1.5e1");
    EXPECT_EQ(w.ThresholdField->text(), "-1.5e1");
}

TEST(Settings, SpinButtonsStepWithinTheirRange)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    Choose(w.TriggerTypeList, 1);
    // Steps clamp to the range: 65535 stepped up twice stops at the maximum 65536, and 0 stepped
    // down stays 0.
    w.TriggerCountField->setText("65535");
    QTest::keyClick(w.TriggerCountField, Qt::Key_Up);
    QTest::keyClick(w.TriggerCountField, Qt::Key_Up);
    EXPECT_EQ(w.TriggerCountField->text(), "65536");
    w.PreTriggerField->setText("0");
    QTest::keyClick(w.PreTriggerField, Qt::Key_Down);
    EXPECT_EQ(w.PreTriggerField->text(), "0");
    // A click at (5, 2) hits the upper part of the pre-trigger spin and steps up to 1. The sample
    // count then updates to 1 + 10000 post = 10001.
    QTest::mouseClick(w.PreTriggerSpin, Qt::LeftButton, {}, QPoint(5, 2));
    EXPECT_EQ(w.PreTriggerField->text(), "1");
    EXPECT_EQ(w.SampleCountField->text(), "10001") << "the step runs the field's change handling";
}

}  // namespace
}  // namespace krv31q::ui
