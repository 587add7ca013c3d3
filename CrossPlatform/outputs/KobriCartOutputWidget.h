#pragma once
#include "CrossPlatform/outputs/IBaseToolPaletteWidget.h"
#include "CrossPlatform/outputs/IConditionWidgetOwner.h"
#include "CrossPlatform/outputs/IOutputToolWidget.h"
#include "CrossPlatform/outputs/OutputResourceToolWidget.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStopCondition.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/xml/ISavable.h"

#include <QUuid>

class QFrame;
class QLabel;
class StartStopConditionWidget;
class ToolPaletteExpressionModeWidget;
class ToolPaletteExpressionNumPlaceWidget;
class ZSlider;
class ZToolButtonController;
namespace Korvel {
class IDataStreamProvider;
class ZNewDataEventArgs;
} // namespace Korvel
namespace Conditions {
class ICondition;
class ZConditionTriggeredEventArgs;
} // namespace Conditions
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls

// The panel of one cart fan or motor output: a signed value from -100 to 100 (thrust or power) set
// by a number or a slider, the on, off and automatic modes, and start and stop conditions among the
// advanced options. Every user change is one undo step; the value reaches the output as its amplitude
// while the panel holds the output's claim. The subclasses give the kind's texts and saved names.
// Main thread only.
class KobriCartOutputWidget : public OutputResourceToolWidget,
                              public ZEventHandlerHost,
                              public IOutputToolWidget,
                              public IBaseToolPaletteWidget,
                              public IConditionWidgetOwner,
                              public ISavable
{
    Q_OBJECT

public:
    static constexpr int ValueParameter = 3;
    static constexpr int ValueExpressionSlot = 1;
    static constexpr int ActivationExpressionSlot = 0;
    static constexpr double Minimum = -100.0;
    static constexpr double Maximum = 100.0;
    static constexpr double StartValue = 100.0;

    ~KobriCartOutputWidget() override;

    // The kind's constants.
    virtual QString PanelTitleText() const = 0;
    virtual QString ValueLabelText() const = 0;
    virtual QString ValueUnitText() const = 0;
    virtual QString ValueToolTipText() const = 0;
    virtual QString ExpressionBaseName() const = 0;
    virtual int ExpandCommandId() const = 0;
    virtual int ValueCommandId() const = 0;
    virtual int OwnerKind() const = 0;
    virtual QString ValueAttribute() const = 0;
    virtual QString FlagAttribute() const = 0;
    virtual QString IdAttribute() const = 0;

    // OutputResourceToolWidget
    Korvel::IOutput* GetOutput() const override { return mBoundOutput; }
    WorkbookPageTool* GetPageTool() const override { return mCartTool; }
    QWidget* GetTool() const override;
    void ReleaseTool() override;
    bool UsesAuto() const override { return mUseAuto; }
    bool HasStartCondition() const override;
    bool IsEndNotificationWanted() const override { return StopTriggered(); }
    bool StartTriggered() const override { return mStartFired; }
    bool StopTriggered() const { return mStopFired; }
    void ApplySettingsToOutput() override;
    bool UpdateZeroOnStart(bool tell) override;
    void SubscribeExperimentControl() override;
    void UnsubscribeExperimentControl() override;
    // Also shows whether another page drives the output and locks the switch then.
    void RefreshOutputClaim() override;

    // IOutputToolWidget
    void GetOwnerId(QUuid& id, int& kind) const override;
    bool HasUserChanges() const override { return mChangeCount != 0; }
    void ShowWidget(bool show) override { SetPanelHidden(!show); }
    void SetOutput(Korvel::IOutput* output, bool apply) override { BindOutput(output, apply); }
    void ReapplySettings() override;
    void OnActivateToolWidget() override { RefreshOutputClaim(); }
    void OnDeActivateToolWidget() override { ReleaseOutputClaim(); }
    // The code tool takes the page's outputs (1) or gives them back (0).
    void OnControlStateChanged(int oldState, int newState) override { SetSuspended(oldState, newState); }
    void SetOutputAvailable(bool available) override;
    void StopOutput() override;

    // IToolPaletteWidgetOwner
    void AddUserChange() override { ++mChangeCount; }
    void RemoveUserChange() override { --mChangeCount; }
    void FocusFirstControl() override;
    int GetOutputMode() const override { return OutputResourceToolWidget::GetOutputMode(); }
    void SetOutputMode(int mode, int change, bool updateButtons) override;
    void SetSwitchExpressionUsed(bool on, int change) override;
    // Also the stored value and, while the panel holds the output, the output: an undo puts back all.
    void SetParameterValue(int parameter, double previousValue, double newValue) override;
    void SetSubPanelExpanded(int group, bool expanded) override;

    // IToolPaletteExpressionWidgetOwner
    void ApplyExpressionValue(int slot, const ZDataValue& value) override;
    void SetExpressionId(int slot, const QUuid& id) override;
    void SetExpressionIdAndUpdate(
        int slot, const QUuid& sourceId, ZExpressionChangedEventArgs& args) override;
    void CheckValueMode(int slot, const QUuid& removedId) override;
    void OnSwitchExpressionValue(
        ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args) override;
    void SetUseFixedValue(int slot, bool fixed) override;
    void OnValueExpressionData(
        int slot, ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args) override;
    QString GetToolTitle() override { return PanelTitleText(); }

    // IBaseToolPaletteWidget
    QUuid GetOwnerId(int& kind) override;

    // With automatic use the mode widget's on and off buttons follow the reported state; a report
    // of reason -3 claims nothing.
    bool ReportOutputState(int code, int reason) override;

    // IConditionWidgetOwner
    QString GetOwnerName() override { return PanelTitleText(); }
    bool AllowsConditions() override { return true; }
    bool UsesAuto() override { return mUseAuto; }
    void SetUsesAuto(bool use) override;
    Korvel::IOutput* GetOutput() override { return mBoundOutput; }

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    void SetPanelHidden(bool hidden) { setVisible(!hidden); }
    void BindOutput(Korvel::IOutput* output, bool apply);
    QUuid GetOutputEUID() const;
    void SetSliderValue(double value);

    double GetValue() const { return mValue; }
    int GetChangeCount() const { return mChangeCount; }
    bool UsesValueExpression() const { return mUseValueExpression; }
    QUuid GetValueExpressionId() const { return mValueExpressionId; }
    ZSlider* GetSlider() const { return mSlider; }
    ToolPaletteExpressionNumPlaceWidget* GetNumberEditor() const { return mNumberEditor; }
    ToolPaletteExpressionModeWidget* GetModeWidget() const { return mModeWidget; }
    ZToolButtonController* GetAdvancedButton() const { return mAdvancedButton; }
    StartStopConditionWidget* GetStartConditionWidget() const { return mStartWidget; }
    StartStopConditionWidget* GetStopConditionWidget() const { return mStopWidget; }
    QLabel* GetStatusLabel() const { return mStatusLabel; }
    ZStartCondition& GetStartCondition() { return mStartCondition; }
    ZStopCondition& GetStopCondition() { return mStopCondition; }
    int GetConditionPhase() const { return mPhase; }
    bool IsLive() const { return mLive; }
    int GetPendingExpressions() const { return mPending; }

    // Data collection and the conditions.
    void OnExperimentStateChanged(int oldState, int newState);
    void ArmCondition(bool start);
    // An unset time counts as 0.
    void OnStartConditionTriggered(const ZDataValue& time);
    void OnStopConditionTriggered();
    void OnDelayTimerElapsed(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void SetSuspended(int oldState, int newState);
    // Clears the bit; true once the last pending expression gave its first value.
    bool ClearPendingExpression(int bit);
    // Whole milliseconds of a delay in seconds, held within the timer's range; 0 for no number.
    static int DelayMilliseconds(double seconds);
    // With a live sensor stream a delay runs in the data's own time; false without one.
    bool WatchSensorStream();
    void OnStreamData(Korvel::IDataStreamProvider& stream, Korvel::ZNewDataEventArgs& args);
    bool IsWatchingStream() const { return mWatchedStream != nullptr; }

public slots:
    void SlotOnThrustChanged(double value, int inputType);
    void SlotThrustSliderValueChanged(int position);
    void SlotSliderReleased();
    void SlotAdvancedOptionsButtonToggled(bool expanded);
    void SlotOnStartConditionChanged();
    void SlotOnStopConditionChanged();

protected:
    KobriCartOutputWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent);
    // The stream the data timer follows during a collection: the first streaming measurement of the
    // fastest sensor with data; null when there is none.
    virtual Korvel::IDataStreamProvider* FindLiveStream() const;
    // Run by the subclass's constructor, once its constants answer.
    void BuildControls();

private:
    void SendValue(double value);
    void ShowStatus();
    void ShowOnState(bool on);
    void SetConditionWidgetsEnabled(bool enabled);
    bool IsPageCodeControlled() const;
    void OnExperimentStateEvent(ExperimentControls::IExperimentControl& sender,
        ExperimentControls::ZExperimentControlEventArgs& args);
    void OnStartConditionEvent(
        Conditions::ICondition& sender, Conditions::ZConditionTriggeredEventArgs& args);
    void OnStopConditionEvent(Conditions::ICondition& sender, Conditions::ZConditionTriggeredEventArgs& args);
    void StartDelayTimer(double seconds);
    void StopWatchingStream();

    Korvel::IOutput* mBoundOutput;
    WorkbookPageTool* mCartTool;
    bool mRecordUndo = true;
    ZSlider* mSlider = nullptr;
    ToolPaletteExpressionNumPlaceWidget* mNumberEditor = nullptr;
    ToolPaletteExpressionModeWidget* mModeWidget = nullptr;
    QLabel* mStatusLabel = nullptr;
    ZToolButtonController* mAdvancedButton = nullptr;
    QFrame* mAdvancedFrame = nullptr;
    StartStopConditionWidget* mStartWidget = nullptr;
    StartStopConditionWidget* mStopWidget = nullptr;
    double mValue = StartValue;
    bool mUseAuto = false;
    bool mUseValueExpression = false;
    bool mUseActivationExpression = false;
    QUuid mValueExpressionId;
    QUuid mActivationExpressionId;
    bool mSwitchExpressionUsed = false;
    int mChangeCount = 0;
    ZStartCondition mStartCondition;
    ZStopCondition mStopCondition;
    bool mStopFired = false;
    bool mStartFired = false;
    bool mSliderDrag = true;
    int mPhase = 0;
    int mPending = 0;
    ZDataValue mExpressionValue;
    bool mActivationValue = false;
    bool mLive = false;
    bool mCodeControlled = false;
    bool mSubscribed = false;
    ZTimer mDelayTimer { ZTimer::SingleShot };
    Korvel::IDataStreamProvider* mWatchedStream = nullptr;
    // The data time at which the watched delay ends.
    double mStreamTarget = 0.0;
};
