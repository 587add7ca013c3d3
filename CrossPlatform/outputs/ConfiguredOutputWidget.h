#pragma once
#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/outputs/IToolPaletteExpressionWidgetOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>
#include <QUuid>

class DigitalOutputWidget;
class ToolPaletteExpressionModeWidget;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace Korvel {
class IOutput;
}

// The control of one digital output of an expansion-port panel: the mode widget's on, off, automatic
// and expression choices become the output's level, 0 V low and the panel's voltage high. Automatic
// modes follow data collection. Without an output it only records its mode. Main thread.
class ConfiguredOutputWidget : public QFrame,
                               public ZEventHandlerHost,
                               public IToolPaletteExpressionWidgetOwner,
                               public IBaseToolPaletteWidget
{
public:
    enum Mode { OffMode = 0, OnMode = 1, ExpressionMode = 3, AutoOffMode = 5, AutoOnMode = 6 };

    ConfiguredOutputWidget(DigitalOutputWidget* panel, Korvel::IOutput* output);
    ~ConfiguredOutputWidget() override;

    // High at the panel's voltage, else low.
    void ApplyExpressionState(bool on);
    // Collection starting switches automatic outputs high, stopping switches them low.
    void OnExperimentStateChanged(int oldState, int newState);
    // While suppressed the row records modes without writing the output (loading).
    void SetOutputWritesSuppressed(bool suppressed) { mWritesSuppressed = suppressed; }

    Korvel::IOutput* GetOutput() const { return mOutput; }
    ToolPaletteExpressionModeWidget* GetModeWidget() const { return mModeWidget; }
    bool IsAutomatic() const { return mAutomatic; }
    const QUuid& GetExpressionSourceId() const { return mExpressionSourceId; }

    // IBaseToolPaletteWidget: kind 7 and the output's EUID.
    QUuid GetOwnerId(int& kind) override;

    // IToolPaletteWidgetOwner
    bool HasUserChanges() const override { return mNesting != 0; }
    void AddUserChange() override { ++mNesting; }
    void RemoveUserChange() override { --mNesting; }
    void FocusFirstControl() override;
    int GetOutputMode() const override { return mMode; }
    void SetOutputMode(int mode, int change, bool notify) override;
    void SetSwitchExpressionUsed(bool, int) override { }
    void SetParameterValue(int, double, double) override { }
    void SetSubPanelExpanded(int, bool) override { }

    // IToolPaletteExpressionWidgetOwner
    void ApplyExpressionValue(int parameterId, const ZDataValue& value) override;
    void SetExpressionId(int parameterId, const QUuid& id) override;
    void SetExpressionIdAndUpdate(
        int parameterId, const QUuid& sourceId, ZExpressionChangedEventArgs& args) override;
    void CheckValueMode(int, const QUuid&) override { }
    void OnSwitchExpressionValue(
        ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args) override;
    void SetUseFixedValue(int, bool) override { }
    void OnValueExpressionData(int, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override
    {
    }
    QString GetToolTitle() override;

private:
    double PanelVoltage() const;
    void WriteLevel(double volts);
    // The expression's latest value decides the level; a value that is no number leaves it.
    void ApplyExpressionLevel(const ZDataValue& value, bool unsetIsLow);
    bool HasValidExpression() const;
    void OnExperimentStateEvent(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

    DigitalOutputWidget* mPanel;
    int mMode = OffMode;
    Korvel::IOutput* mOutput;
    ToolPaletteExpressionModeWidget* mModeWidget = nullptr;
    bool mAutomatic = false;
    QUuid mExpressionSourceId;
    int mNesting = 0;
    bool mSubscribed = false;
    bool mWritesSuppressed = false;
};
