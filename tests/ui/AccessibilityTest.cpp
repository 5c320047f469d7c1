// The accessible tree of the main window: every control can be found by its
// name and every field and readout can be read.

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DialogFixture.h"

namespace krv31q::ui {
namespace {

using testing::DialogUnderTest;

// Name → the interface's value or text, for every visible child of the window.
std::map<std::string, QAccessibleInterface*> AccessibleChildren(CtestDlg& w)
{
    std::map<std::string, QAccessibleInterface*> byName;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        // The labels above the fields carry the same names; the fields count.
        auto* label = qobject_cast<QLabel*>(child->object());
        if (label != nullptr && label->frameShape() == QFrame::NoFrame)
            continue;
        byName[child->text(QAccessible::Name).toStdString()] = child;
    }
    return byName;
}

TEST(Accessibility, EveryControlHasANameAndEveryFieldCanBeRead)
{
    DialogUnderTest d;
    CtestDlg& w = d.Dialog();
    w.Readouts[0]->setText("2.50000 V");
    const auto children = AccessibleChildren(w);

    const char* const controls[] = {
        "Search", "Type/Serial Number", "Sampling Clock", "Trigger Type", "Threshold [V]", "Trigger Occurs",
        "Pre-Trigger Count", "Post-Trigger Count", "Sampling Count", "Start", "Stop", "Normal", "Zoom In",
        "Zoom Out", "Open", "Save", "CSV-Save", "Total Time", "DC [Average]", "AC [rms]", "Maximum", "Minimum",
        "Peak to Peak", "Time", "Index", "Voltage",
    };
    for (const char* name : controls)
        EXPECT_TRUE(children.count(name)) << "no accessible control named " << name;

    // Fields and readouts are read through the accessible interface.
    auto valueOf = [&](const char* name) {
        QAccessibleInterface* child = children.at(name);
        const QString value = child->text(QAccessible::Value);
        return (value.isEmpty() ? child->text(QAccessible::Name) : value).toStdString();
    };
    EXPECT_EQ(valueOf("Sampling Count"), "10000");
    EXPECT_EQ(valueOf("Total Time"), "20 mS");
    EXPECT_EQ(valueOf("Sampling Clock"), "500kHz");
    EXPECT_EQ(valueOf("DC [Average]"), "2.50000 V");

    // Nothing interactive is left without a name.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&w);
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        EXPECT_FALSE(child->text(QAccessible::Name).isEmpty())
            << "unnamed " << child->object()->metaObject()->className();
    }
}

}  // namespace
}  // namespace krv31q::ui
