/*
 * Filters what is typed into a digits-only field. Key presses made without Ctrl, Alt or Meta, and
 * input-method commits, are checked by IsRefusedTyping. Refused text gets a beep and is accepted
 * without reaching QLineEdit, so the field never sees it.
 */
#include "app/DigitsLineEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace krv31q::ui {

// If any character is non-printable, the whole text passes, so Backspace, Tab and similar keys
// still work. Otherwise a single character outside '0'–'9' refuses the text, and full-width digits
// count as outside. Empty text is never refused.
bool IsRefusedTyping(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isPrint())
            return false;  // control characters belong to editing keys and shortcuts
    }
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return true;
    }
    return false;
}

DigitsLineEdit::DigitsLineEdit(QWidget* parent) : QLineEdit(parent) {}

void DigitsLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Shift is left out of the mask, so shifted keys that produce characters are still checked.
    const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods == Qt::NoModifier && !event->text().isEmpty() && IsRefusedTyping(event->text())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DigitsLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // An empty commit string passes, so pre-edit updates without a commit still go through.
    if (IsRefusedTyping(event->commitString())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

}  // namespace krv31q::ui
