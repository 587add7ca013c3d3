#pragma once
#include "CrossPlatform/outputs/IExpressionMementoHandler.h"
#include "CrossPlatform/outputs/VNExpressionNumPlaceWidget.h"

#include <memory>

class IToolPaletteExpressionWidgetOwner;
class ToolPaletteAlternateControls;
namespace Korvel {
class IOutput;
}

// The number parameter of an output tool in a page's tool palette: a number edit with its label, the
// chooser button and the calculator edit in one row. It forwards what the expression widget leaves
// open to its tool and leaves a memento when the calculation it follows is deleted.
class ToolPaletteExpressionNumPlaceWidget : public VNExpressionNumPlaceWidget,
                                            public IExpressionMementoHandler
{
    Q_OBJECT

public:
    ToolPaletteExpressionNumPlaceWidget(IToolPaletteExpressionWidgetOwner* toolOwner, Korvel::IOutput* output,
        const QString& nameSpace, int parameterId, QWidget* parent);
    ~ToolPaletteExpressionNumPlaceWidget() override;

    // The row of the widget over columns + 1 columns: the number edit (range minimum to maximum, showing
    // value) and its label, the chooser button, the hidden calculator edit; the edit's values go to
    // valueSlot of receiver.
    static void SetUpControls(ToolPaletteExpressionNumPlaceWidget* widget, QWidget* parent, int columns,
        const QString& labelText, bool clampToRange, double minimum, double maximum, double value,
        const QString& chooserToolTip, const QString& editToolTip, QObject* receiver, const char* valueSlot);
    void SetFixedValue(double value);

    ToolPaletteAlternateControls* GetAlternateControls() const { return mAlternateControls.get(); }

    void ShowExpressionControls(bool on) override;

    // ICalculationOwner
    bool HasUserChanges() override;
    void AddUserChange() override;
    void RemoveUserChange() override;
    void ExpressionIdChanged(int parameterId, const QUuid& id) override;
    void ExpressionChanged(int parameterId, ZExpressionChangedEventArgs& args) override;
    void ExpressionRemoved(int parameterId, ZExpressionRemovedEventArgs& args) override;
    QString GetParameterName() override;
    QUuid GetOutputId() override { return mOutputId; }
    void OnSourceValueChanged(
        ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args) override;

    // INumberValueOwner
    void SetFixedValueInUse(int parameterId, bool inUse) override;

    // IExpressionMementoHandler
    void RestoreFromMemento(const ExpressionMemento& memento) override;

public slots:
    void SlotCalculationEditCancelled();
    void SlotSwitchStateUI(bool state);
    void SlotCreateNewStateExpression();
    void SlotSwitchStateExpEntered(bool modified, const QString& text);

private:
    // The followed single value, when the source monitor reads one, to the tool.
    void ApplySingleValue();

    IToolPaletteExpressionWidgetOwner* mToolOwner;
    std::unique_ptr<ToolPaletteAlternateControls> mAlternateControls;
    QUuid mOutputId;
};
