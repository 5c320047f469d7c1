#pragma once
// Readouts and drop-down lists as screen readers see them: named by the label
// above them, with the shown text or the current item as the value.

class QAccessibleInterface;
class QObject;
class QString;

namespace krv31q::ui {

// Marks a readout or a drop-down list for the accessibility factory below.
inline constexpr const char* ReadoutProperty = "krv31qReadout";

// Installed once with QAccessible::installFactory.
QAccessibleInterface* ReadoutAccessibleFactory(const QString& className, QObject* object);

}  // namespace krv31q::ui
