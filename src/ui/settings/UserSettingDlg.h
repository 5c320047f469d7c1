#pragma once
#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace krv31q::ui {

class SpinButton;

// The user clock dialog: a clock factor from 10 to 2,097,152 with its
// sampling frequency. OK is offered only while the factor is valid.
class CUserSettingDlg : public QDialog {
    Q_OBJECT
public:
    explicit CUserSettingDlg(QWidget* parent = nullptr);

    // Set before the dialog runs; after OK it holds the last valid factor typed.
    uint32_t ClockFactor = 0;

    // The dialog's start: the factor into the field, then the first check.
    void OnInitDialog();

    QLineEdit* FactorField = nullptr;
    SpinButton* FactorSpin = nullptr;
    QLineEdit* FrequencyField = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    int exec() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnFactorChanged();
    bool Ready = false;
};

}  // namespace krv31q::ui
