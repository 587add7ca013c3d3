#pragma once
#include "CrossPlatform/outputs/IExpressionMementoHandler.h"
#include "CrossPlatform/outputs/VNExpressionNumPlaceWidget.h"

class QLabel;
class SignalGeneratorWidget;
struct ParameterDescriptor;

// A number row of the signal generator panel that can also follow a calculator expression: frequency,
// phase, amplitude, DC voltage and duty cycle. One grid row: the place editor over five columns, the
// calculator chooser in the sixth and, while the row follows an expression, the calculation edit in
// the editor's place. What the expression machinery leaves open goes to the panel. Main thread.
class SignalGeneratorExpressionNumPlaceWidget : public VNExpressionNumPlaceWidget,
                                                public IExpressionMementoHandler
{
    Q_OBJECT

public:
    // The expression slots of the panel's rows.
    enum ExpressionSlot {
        FrequencySlot = 1,
        PhaseSlot = 2,
        AmplitudeSlot = 3,
        DCVoltageSlot = 4,
        DutyCycleSlot = 5
    };

    SignalGeneratorExpressionNumPlaceWidget(
        SignalGeneratorWidget* panel, const QString& nameKey, int expressionSlot, QWidget* parent);
    ~SignalGeneratorExpressionNumPlaceWidget() override;

    // The editor in the first unit, shown also in the second (worth factor first units), set up from the
    // descriptor with its target digit highlighted; its ValueChanged and UnitChanged go to the receiver.
    void SetupEditor(QWidget* parent, const QString& firstUnit, const QString& secondUnit, double factor,
        const ParameterDescriptor& descriptor, int modeTextId, int expressionTextId, QObject* receiver,
        const char* valueSlot, const char* unitSlot);

    void SetLabel(QLabel* label) { mLabel = label; }
    QLabel* GetLabel() const { return mLabel; }
    int GetExpressionSlot() const { return mExpressionSlot; }

    // The label and chooser with v; the editor with v unless the row follows an expression, the
    // calculation edit with v while it does.
    void SetRowVisible(bool visible);
    bool IsEditorVisible() const;
    // Announces no change.
    void SetValue(double value);

    // ICalculationOwner
    bool HasUserChanges() override;
    void AddUserChange() override;
    void RemoveUserChange() override;
    ZCalcParserLib::ICalculationExpressionAccess* GetExpression(VNExpressionValueMonitor* monitor) override;
    void ExpressionIdChanged(int expressionSlot, const QUuid& id) override;
    void ExpressionChanged(int expressionSlot, ZExpressionChangedEventArgs& args) override;
    void ExpressionRemoved(int expressionSlot, ZExpressionRemovedEventArgs& args) override;
    QUuid GetOutputId() override;
    void OnSourceValueChanged(
        ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args) override;

    // INumberValueOwner
    void SetFixedValueInUse(int expressionSlot, bool fixed) override;

    // IExpressionMementoHandler
    void RestoreFromMemento(const ExpressionMemento& memento) override;

public slots:
    void SlotCalculationEditCancelled();
    void SlotSwitchStateUI(bool state);
    void SlotCreateNewStateExpression();
    void SlotSwitchStateExpEntered(bool modified, const QString& text);

private:
    // The followed single value, when the source monitor reads one, to the panel.
    void ApplySingleValue();

    SignalGeneratorWidget* mPanel;
    int mExpressionSlot;
    QLabel* mLabel = nullptr;
};
