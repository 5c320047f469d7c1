#include "app/ReadoutAccessible.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>

namespace krv31q::ui {

namespace {

class ReadoutInterface : public QAccessibleWidget {
public:
    explicit ReadoutInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

// The toolkit names a drop-down list by its current item; ours are named by
// the label above them, with the current item as the value.
class NamedListInterface : public QAccessibleWidget {
public:
    explicit NamedListInterface(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<QComboBox*>(widget())->currentText();
        return QAccessibleWidget::text(t);
    }
};

}  // namespace

QAccessibleInterface* ReadoutAccessibleFactory(const QString&, QObject* object)
{
    if (object == nullptr || !object->property(ReadoutProperty).toBool())
        return nullptr;
    if (auto* label = qobject_cast<QLabel*>(object))
        return new ReadoutInterface(label);
    if (auto* list = qobject_cast<QComboBox*>(object))
        return new NamedListInterface(list);
    return nullptr;
}

}  // namespace krv31q::ui
