#pragma once
#include <QLineEdit>

namespace krv31q::ui {

// A field that refuses typed characters other than digits. Pasted or dropped
// text is not filtered: whoever reads the field parses it strictly.
class DigitsLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitsLineEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
};

// True when typing `text` would put something other than digits in the field.
bool IsRefusedTyping(const QString& text);

}  // namespace krv31q::ui
