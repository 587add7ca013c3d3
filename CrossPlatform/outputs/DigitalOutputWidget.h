#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>
#include <QUuid>

#include <vector>

class ConfiguredOutputWidget;
class DigitalOutputVoltageWidget;
class QDomElement;
class QLabel;
namespace Korvel {
class IInterface;
class IOutput;
class OutputChangedEventArgs;
class OutputNameChangedEventArgs;
} // namespace Korvel

// The content of an expansion-port panel: the port's voltage choice and one row per digital output of
// the interface, each beside its name. A row shows while its output is on, the voltage choice while
// some digital output of the interface is. Main thread.
class DigitalOutputWidget : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit DigitalOutputWidget(Korvel::IInterface* iface, QWidget* parent = nullptr);
    ~DigitalOutputWidget() override;

    Korvel::IInterface* GetInterface() const { return mInterface; }
    // The panel is going: it no longer names its interface.
    void ClearInterface();
    const QUuid& GetInterfaceEuid() const { return mInterfaceEuid; }
    DigitalOutputVoltageWidget* GetVoltageWidget() const { return mVoltageWidget; }
    // The old value of the next voltage change.
    double GetStoredVoltage() const { return mStoredVoltage; }
    const std::vector<ConfiguredOutputWidget*>& GetRows() const { return mRows; }
    const std::vector<QLabel*>& GetLabels() const { return mLabels; }

    // Locks or unlocks every row's on and off buttons.
    void SetOutputsEnabled(bool enabled);
    // 5 V within a thousandth of 5, else 3.3 V; no command, no hardware, the stored voltage stays.
    void SelectVoltage(double volts);
    // 5 V for exactly 5, else 3.3 V; the stored voltage becomes volts.
    void ShowVoltage(double volts);
    // One "DigitalOutputInfo" child per row with something to keep.
    void SaveOutputs(QDomElement& instance) const;
    // Writes no output.
    void LoadOutputs(const QDomElement& instance);

public slots:
    void SlotVoltageComboBoxChanged(int index);

private:
    void OnOutputOnChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs& args);
    void Subscribe(bool subscribe);
    // The row of the output, or -1.
    int RowOf(Korvel::IOutput& output) const;

    Korvel::IInterface* mInterface;
    QUuid mInterfaceEuid;
    std::vector<ConfiguredOutputWidget*> mRows;
    std::vector<QLabel*> mLabels;
    DigitalOutputVoltageWidget* mVoltageWidget = nullptr;
    double mStoredVoltage = 0.0;
};
