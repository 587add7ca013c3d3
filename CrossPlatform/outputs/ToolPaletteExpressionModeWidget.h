#pragma once
#include "CrossPlatform/outputs/IExpressionMementoHandler.h"
#include "CrossPlatform/outputs/VNExpressionModeWidget.h"

class IToolPaletteExpressionWidgetOwner;
namespace Korvel {
class IOutput;
}

// The mode parameter of an output tool in a page's tool palette: the on and off buttons, the
// automatic box, the chooser button and the calculator edit in one row. It forwards what the
// expression widget leaves open to its tool, turns clicks into mode and expression commands and, when
// the calculation it follows is deleted, leaves a memento so that undoing the deletion ties it again.
class ToolPaletteExpressionModeWidget : public VNExpressionModeWidget, public IExpressionMementoHandler
{
    Q_OBJECT

public:
    // The mode group has parent as its parent when groupParented, else none.
    ToolPaletteExpressionModeWidget(IToolPaletteExpressionWidgetOwner* toolOwner, Korvel::IOutput* output,
        const QString& nameSpace, int parameterId, QWidget* parent, bool groupParented);
    ~ToolPaletteExpressionModeWidget() override;

    bool IsAutoMode() const;
    // The followed value is a measurement's, not a single value.
    bool FollowsMeasurementSource() const;
    void SetExpressionControlsEnabled(bool on);
    // False without a mode group.
    bool SetModeButtonsEnabled(bool on);
    bool ShowOutputState(bool on);
    // Only with the automatic box checked and mode 2 or 5: as ShowOutputState.
    bool ShowAutoModeState(int mode, bool on);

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

    // IOutputModeOwner
    bool ApplyMode(int mode, int change) override;
    bool SetAutoMode(bool on, int change) override;
    void ApplyParameterMode(int parameterId, int mode, int change) override;
    void ExpressionStateChanged(bool on, int change) override;
    QString GetModeName() override;

    // IExpressionMementoHandler
    void RestoreFromMemento(const ExpressionMemento& memento) override;

public slots:
    void SlotCalculationEditCancelled();
    void SlotChangeApplySettingsMode(int id);
    void SlotAutoClicked(bool clicked);
    void SlotSwitchStateUI(bool state);
    void SlotCreateNewStateExpression();
    void SlotSwitchStateExpEntered(bool modified, const QString& text);

private:
    IToolPaletteExpressionWidgetOwner* mToolOwner;
    QUuid mOutputId;
};
