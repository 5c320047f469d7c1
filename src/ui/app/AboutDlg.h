#pragma once
#include <QDialog>

namespace krv31q::ui {

// The About box: program name, version and build date.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace krv31q::ui
