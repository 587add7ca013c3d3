#pragma once
#include <QWidget>

class QLabel;
class ZNumberPlaceEditor;
struct ParameterDescriptor;

// A plain number row of the signal generator panel (percent, offset, limit, the sweep values): a
// free-stepping place editor set up from the output's descriptor, optionally with a second unit, and
// the row label the panel puts into its grid. Main thread.
class SignalGeneratorNumPlaceWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SignalGeneratorNumPlaceWidget(QWidget* parent);
    ~SignalGeneratorNumPlaceWidget() override;

    // A number without a unit choice; the unit text stands beside the digits. The editor's ValueChanged
    // goes to the receiver's valueSlot.
    void SetupEditor(QWidget* parent, const QString& unitText, const ParameterDescriptor& descriptor,
        QObject* receiver, const char* valueSlot);
    // A number in the first unit that can be shown in the second, worth factor first units; the
    // editor's UnitChanged goes to unitSlot.
    void SetupUnitEditor(QWidget* parent, const QString& firstUnit, const QString& secondUnit, double factor,
        const ParameterDescriptor& descriptor, QObject* receiver, const char* valueSlot,
        const char* unitSlot);

    void SetLabel(QLabel* label) { mLabel = label; }
    QLabel* GetLabel() const { return mLabel; }
    ZNumberPlaceEditor* GetEditor() const { return mEditor; }

    void SetRowVisible(bool visible);
    bool IsVisible() const;
    void SetRange(double minimum, double maximum);
    // Announces no change.
    void SetValue(double value);

private:
    void Configure(const ParameterDescriptor& descriptor, QObject* receiver, const char* valueSlot);

    ZNumberPlaceEditor* mEditor = nullptr;
    QLabel* mLabel = nullptr;
};
