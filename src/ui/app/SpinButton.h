#pragma once
#include <QTimer>
#include <QWidget>

class QLineEdit;

namespace krv31q::ui {

// An up/down control attached to the right edge of an edit field: it steps the
// field's number within its range and writes it back as a plain integer, so the
// field's text-change handling runs as it does for typing. The Up and Down keys
// step it while the field has the focus.
class SpinButton : public QWidget {
    Q_OBJECT
public:
    explicit SpinButton(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    // Attaches to `buddy`: this control takes the right `width` pixels of the
    // field's rectangle, and the field gives up that much width.
    void AttachTo(QLineEdit* buddy, int width);
    void SetRange(int minimum, int maximum);
    int Minimum() const { return RangeMin; }
    int Maximum() const { return RangeMax; }
    // Steps the buddy's value by delta within the range.
    void Step(int delta);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Buddy = nullptr;
    int RangeMin = 0;
    int RangeMax = 100;
    int Position = 0;
    int PressedDelta = 0;  // +1 while the upper half is held, -1 for the lower
    QTimer RepeatTimer;
};

}  // namespace krv31q::ui
