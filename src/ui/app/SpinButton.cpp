/*
 * Turns clicks on the upper or lower half, a held press and the Up and Down keys in the attached
 * field into Step calls. Step reads the field's number, clamps the result into the range and
 * writes it back as text. SetBuddy or AttachTo must run first, since Step does nothing without a
 * buddy. PressedDelta is shared by the press handlers, the repeat timer and painting: it is
 * nonzero only while a half is held, and that half is drawn sunken.
 */
#include "app/SpinButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

#include "settings/ParseNumberText.h"


namespace krv31q::ui {

namespace {
// A held press steps once at once, again after 400 ms, then every 60 ms until release.
constexpr int FirstRepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 60;
}  // namespace

SpinButton::SpinButton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    RepeatTimer.setSingleShot(false);
    connect(&RepeatTimer, &QTimer::timeout, this, [this] {
        // The timer repeats, so resetting the interval on each tick turns the first 400 ms wait
        // into the 60 ms rhythm.
        RepeatTimer.setInterval(RepeatIntervalMs);
        if (PressedDelta != 0)
            Step(PressedDelta);
    });
}

void SpinButton::SetBuddy(QLineEdit* buddy)
{
    Buddy = buddy;
    Buddy->installEventFilter(this);
}

void SpinButton::AttachTo(QLineEdit* buddy, int width)
{
    const QRect field = buddy->geometry();
    // Example: a field at x 10, 100 wide, with width 16: the control gets x = 10 + 99 + 1 - 16 =
    // 94, covering columns 94 to 109, and the field shrinks to 84, ending at 93.
    setGeometry(field.right() + 1 - width, field.y(), width, field.height());
    buddy->setGeometry(field.x(), field.y(), field.width() - width, field.height());
    SetBuddy(buddy);
}

void SpinButton::SetRange(int minimum, int maximum)
{
    RangeMin = minimum;
    RangeMax = maximum;
    // Re-clamping keeps a narrowed range from leaving the next step starting outside it.
    Position = std::clamp(Position, RangeMin, RangeMax);
}

void SpinButton::Step(int delta)
{
    if (Buddy == nullptr)
        return;
    // Start from the field's number when it holds one, else from the last position.
    uint32_t typed = 0;
    // Example: with range 10 to 2097152, the text "3000000" gives Position 2097152 and a +1 stays
    // there. The text "5" gives 5, and +1 is clamped up to 10.
    if (ParseUnsignedText(Buddy->text().toStdString(), typed))
        Position = static_cast<int>(std::min<uint32_t>(typed, static_cast<uint32_t>(RangeMax)));
    // The sum is done in long long, so Position + delta cannot overflow int before the clamp.
    const long long next = std::clamp<long long>(static_cast<long long>(Position) + delta, RangeMin, RangeMax);
    Position = static_cast<int>(next);
    Buddy->setText(QString::number(Position));
}

void SpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        const bool pressed = (i == 0 && PressedDelta > 0) || (i == 1 && PressedDelta < 0);
        button.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
}

void SpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    // Example: height 20, so y 9 steps up (+1) and y 10 steps down (-1).
    PressedDelta = event->position().y() < height() / 2 ? 1 : -1;
    Step(PressedDelta);
    RepeatTimer.start(FirstRepeatDelayMs);
    update();
}

void SpinButton::mouseReleaseEvent(QMouseEvent*)
{
    PressedDelta = 0;
    RepeatTimer.stop();
    update();
}

void SpinButton::changeEvent(QEvent* event)
{
    // Disabling during a press clears the pressed state and stops the timer, which would otherwise
    // keep stepping.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        PressedDelta = 0;
        RepeatTimer.stop();
    }
    QWidget::changeEvent(event);
}

bool SpinButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            // Returning true consumes the key, so the field never receives Up or Down itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace krv31q::ui
