#pragma once
#include <QFrame>

class QComboBox;
class QLabel;
namespace Korvel {
class IInterface;
}

// The level of an expansion port's high digital outputs: 3.3 V or 5 V, chosen in a combo box whose
// items carry a code. Each user choice is signalled, even of the current item; the wheel changes nothing.
class DigitalOutputVoltageWidget : public QFrame
{
    Q_OBJECT

public:
    enum VoltageCode { LowVoltageCode = 0, HighVoltageCode = 1 };

    static constexpr double LowVolts = 3.3;
    static constexpr double HighVolts = 5.0;

    explicit DigitalOutputVoltageWidget(Korvel::IInterface* iface, QWidget* parent = nullptr);

    // 3.3 or 5.0 by the current item's code; 0 for any other code.
    double GetVoltage() const;
    // Selects without a signal, so no command follows.
    void SelectVoltageCode(int code);
    Korvel::IInterface* GetInterface() const { return mInterface; }
    void ClearInterface() { mInterface = nullptr; }
    QComboBox* GetComboBox() const { return mCombo; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void signalVoltageComboBoxChanged(int index);

private:
    Korvel::IInterface* mInterface;
    QLabel* mLabel = nullptr;
    QComboBox* mCombo = nullptr;
};
