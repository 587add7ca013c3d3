#pragma once
#include "CrossPlatform/outputs/IOutputToolWidget.h"
#include "CrossPlatform/outputs/OutputResourceToolWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventHandlerHost.h"

class QBoxLayout;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class SignalGeneratorExpressionNumPlaceWidget;
class SignalGeneratorNumPlaceWidget;
class ToolPaletteExpressionModeWidget;
class ZNumberPlaceUnitEditor;
class ZToolButtonController;
struct ParameterDescriptor;
namespace ExperimentControls {
class IExperimentControl;
class ZExperimentControlEventArgs;
} // namespace ExperimentControls
namespace Korvel {
class OvercurrentChangedEventArgs;
class RMSChangedEventArgs;
class VoltageLimitChangedEventArgs;
} // namespace Korvel

// The panel of one signal generator output inside the signal generator tool: rows only for the
// parameters the output declares, with the output's ranges and digit places, shown for the chosen wave
// and sweep; the limits section; the on/off switch; the RMS and over-current read-outs. It keeps the
// user's settings in its record and counts the user's changes, so that the tool keeps it when its
// output goes. Main thread.
class SignalGeneratorWidget : public OutputResourceToolWidget,
                              public ZEventHandlerHost,
                              public IOutputToolWidget
{
    Q_OBJECT

public:
    // Without an output the panel stays empty.
    SignalGeneratorWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent = nullptr);
    ~SignalGeneratorWidget() override;

    // Its name, icon file and row visibility groups by wave code.
    static QString WaveIconName(int waveType);
    static int WaveTextId(int waveType);
    static bool IsPeriodicWave(int waveType);

    // False when the output does not declare the parameter.
    static bool ReadParameterDescriptor(Korvel::IOutput& output, int kind, ParameterDescriptor& descriptor);

    // OutputResourceToolWidget
    Korvel::IOutput* GetOutput() const override { return mOutput; }
    QWidget* GetPanelWidget() override { return this; }
    QWidget* GetTool() const override;
    WorkbookPageTool* GetPageTool() const override { return mToolWidget; }
    void ReleaseTool() override { mToolWidget = nullptr; }
    bool UsesAuto() const override { return mSettings.mUseAuto; }
    void ApplySettingsToOutput() override;
    // True when the output is driven by expressions that follow measurements; with send the output
    // is told so.
    bool UpdateZeroOnStart(bool send) override;
    ZDataSourceValueMonitor* ActivationMonitor() const override;
    void SubscribeExperimentControl() override;
    void UnsubscribeExperimentControl() override;
    void RefreshOutputClaim() override;

    // IOutputToolWidget
    // Kind 4: a signal generator panel.
    void GetOwnerId(QUuid& id, int& kind) const override;
    bool HasUserChanges() const override { return mChangeCount > 0; }
    void ShowWidget(bool show) override { SetPanelHidden(!show); }
    void SetOutput(Korvel::IOutput* output, bool send) override { BindOutput(output, send); }
    void ReapplySettings() override;
    void OnActivateToolWidget() override { RefreshOutputClaim(); }
    void OnDeActivateToolWidget() override { ReleaseOutputClaim(); }
    void OnControlStateChanged(int oldState, int newState) override;

    // IToolPaletteWidgetOwner
    void AddUserChange() override { ++mChangeCount; }
    void RemoveUserChange() override;
    void FocusFirstControl() override;
    int GetOutputMode() const override { return OutputResourceToolWidget::GetOutputMode(); }
    void SetOutputMode(int mode, int change, bool updateButtons) override;
    void SetSwitchExpressionUsed(bool on, int change) override;
    void SetParameterValue(int parameter, double previousValue, double newValue) override;
    void SetSubPanelExpanded(int, bool) override { }

    // IToolPaletteExpressionWidgetOwner
    void ApplyExpressionValue(int expressionSlot, const ZDataValue& value) override;
    void SetExpressionId(int expressionSlot, const QUuid& id) override;
    void SetExpressionIdAndUpdate(
        int expressionSlot, const QUuid& sourceId, ZExpressionChangedEventArgs& args) override;
    void CheckValueMode(int, const QUuid&) override { }
    void OnSwitchExpressionValue(
        ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args) override;
    void SetUseFixedValue(int expressionSlot, bool fixed) override;
    void OnValueExpressionData(int, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&) override
    {
    }
    QString GetToolTitle() override;

    // What the tool asks of its panels.
    void BindOutput(Korvel::IOutput* output, bool send);
    void SetPanelHidden(bool hidden) { setVisible(!hidden); }
    // Enables or disables the switch's on and off buttons.
    void SetOutputAvailable(bool available) override;
    // Only an output of a connected interface is switched on; otherwise the user is told.
    bool CanSwitchOn() override;
    const SignalGeneratorSettings& GetSettings() const { return mSettings; }
    // The record is first fitted to the bound output, so nothing out of its ranges is shown or sent.
    void SetSettings(const SignalGeneratorSettings& settings, bool apply, bool rebind);
    void SetLimitsExpanded(bool expanded);
    QUuid GetOutputEUID() const;
    void StopGeneration();
    int GetChangeCount() const { return mChangeCount; }
    void ApplyLimitsExpandState(ZToolButtonController* controller, bool expanded);

    // The value path: every numeric edit, the limit rules for the four voltages, and the operations of
    // the edit commands. Send reaches the output only while the panel holds it.
    void RequestParameterChange(int inputType, int kind, double oldValue, double newValue, bool show);
    void ApplyOutputParameter(int kind, double value, bool show, bool send);
    void ApplyWaveType(int waveType, bool select, bool send);
    void ApplyCurrentLimitType(int type, bool select, bool send);
    void ApplySweepType(int sweepType, bool select, bool send);

    // Data collection and expressions.
    void OnExperimentControlChanged(int oldState, int newState);
    bool IsExpressionInUse(int expressionSlot) const;
    void UpdateExpressionMonitors(int waveType, int sweepType);
    // Clears the bit; true once no first value is awaited any more.
    bool ExpressionValueArrived(int bit);
    void RestoreExpressions(const SignalGeneratorSettings& settings, bool rebind);
    int GetPendingMask() const { return mPendingMask; }
    bool AreValuesReady() const { return mValuesReady; }

    // The rows for the wave's group; immediate sets every row but the duty cycle's, incremental only
    // the ones that differ, and the duty cycle's always.
    void UpdateControlsForWaveType(int waveType, bool immediate);
    void UpdateSweepRows(int waveType, int sweepType, bool forced);
    void ShowRMS(double value);
    // The expression rows' value path.
    void OnParameterExpressionValue(
        int expressionSlot, ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args);

    // The controls, null when the output does not declare them.
    QComboBox* GetWaveCombo() const { return mWaveCombo; }
    QComboBox* GetSweepCombo() const { return mSweepCombo; }
    QComboBox* GetCurrentLimitCombo() const { return mCurrentLimitCombo; }
    SignalGeneratorExpressionNumPlaceWidget* GetFrequencyRow() const { return mFrequencyRow; }
    SignalGeneratorExpressionNumPlaceWidget* GetPhaseRow() const { return mPhaseRow; }
    SignalGeneratorExpressionNumPlaceWidget* GetDutyCycleRow() const { return mDutyCycleRow; }
    SignalGeneratorExpressionNumPlaceWidget* GetDCVoltageRow() const { return mDCVoltageRow; }
    SignalGeneratorExpressionNumPlaceWidget* GetAmplitudeRow() const { return mAmplitudeRow; }
    SignalGeneratorNumPlaceWidget* GetPercentRow() const { return mPercentRow; }
    // Initial, final, duration and step, in that order.
    QList<SignalGeneratorNumPlaceWidget*> GetSweepRows() const;
    SignalGeneratorNumPlaceWidget* GetOffsetRow() const { return mOffsetRow; }
    SignalGeneratorNumPlaceWidget* GetLimitRow() const { return mLimitRow; }
    ZToolButtonController* GetLimitsButton() const { return mLimitsButton; }
    QFrame* GetLimitsFrame() const { return mLimitsFrame; }
    ToolPaletteExpressionModeWidget* GetSwitch() const { return mSwitch; }
    QLabel* GetWarningLabel() const { return mWarningLabel; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void OnSelectWaveformType(int index);
    void OnFrequencyChanged(double value, int inputType);
    void OnPhaseChanged(double value, int inputType);
    void OnDutyCycleChanged(double value, int inputType);
    void OnAmplitudeChanged(double value, int inputType);
    void OnDCVoltageChanged(double value, int inputType);
    void OnPercentChanged(double value, int inputType);
    void OnVoltageOffsetChanged(double value, int inputType);
    void OnVoltageLimitChanged(double value, int inputType);
    void OnSelectCurrentLimitType(int index);
    void OnSelectSweepType(int index);
    void OnInitialFrequencyChanged(double value, int inputType);
    void OnFinalFrequencyChanged(double value, int inputType);
    void OnStepFrequencyChanged(double value, int inputType);
    void OnSweepDurationChanged(double value, int inputType);
    void SlotLimitsButtonToggled(bool toggled);
    void SlotEditorUnitChanged(ZNumberPlaceUnitEditor* editor, int oldUnitIndex, int newUnitIndex);

protected:
    // Whether the slot's expression follows a measurement (its monitor is connected, not to one value);
    // a test's panel answers for it.
    virtual bool FollowsMeasurement(int expressionSlot) const;

private:
    struct Range
    {
        double mMinimum = 0.0;
        double mMaximum = 0.0;
    };

    void BuildLayout();
    int BuildWaveformRows(QGridLayout* grid, int row);
    int BuildSweepRows(QGridLayout* grid, int row);
    void BuildLimitsSection(QBoxLayout* parameterLayout);
    QComboBox* MakeCombo(QWidget* parent);
    SignalGeneratorExpressionNumPlaceWidget* AddExpressionRow(QGridLayout* grid, int& row, int kind,
        const char* nameKey, int expressionSlot, int labelText, const QString& firstUnit,
        const QString& secondUnit, double factor, int modeText, int expressionText, const char* valueSlot,
        double SignalGeneratorSettings::*field, Range* range);
    SignalGeneratorNumPlaceWidget* AddUnitRow(QGridLayout* grid, int row, int kind, int labelText,
        const QString& firstUnit, const QString& secondUnit, double factor, const char* valueSlot,
        double SignalGeneratorSettings::*field);
    static void SelectData(QComboBox* combo, int data);
    // The output operation of a parameter kind, without asking whether the panel holds the output.
    void SendParameter(int kind, double value);
    // The rows take the new output's ranges; what a placeholder kept is fitted to them.
    void TakeOutput(Korvel::IOutput* output);
    void SetEditorValue(int kind, double value);
    void ShowWarning(int textId);
    void HideWarning();
    void ChangeLimitDependent(int kind, double oldValue, double newValue, bool undoRunning);
    // The output's events.
    void OnOutputVoltageLimitChanged(Korvel::IOutput& output, Korvel::VoltageLimitChangedEventArgs& args);
    void OnOutputRMSChanged(Korvel::IOutput& output, Korvel::RMSChangedEventArgs& args);
    void OnOutputOvercurrentChanged(Korvel::IOutput& output, Korvel::OvercurrentChangedEventArgs& args);
    void OnExperimentStateEvent(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);
    // The slot's range read from the output; false when the output does not declare it.
    bool ClampToOutput(int expressionSlot, double& value) const;
    void SendLevel(double value);
    void EnableExpressionRows(bool enabled);
    SignalGeneratorExpressionNumPlaceWidget* ExpressionRow(int expressionSlot) const;

    Korvel::IOutput* mOutput = nullptr;
    WorkbookPageTool* mToolWidget;
    SignalGeneratorSettings mSettings;
    // What the output receives when an expression stops driving a parameter.
    double mFixedAmplitude;
    double mFixedDCVoltage;
    double mFixedFrequency;
    double mFixedPhase;
    double mFixedDutyCycle;
    double mFixedPercent;
    Range mFrequencyRange;
    Range mPhaseRange;
    Range mDutyCycleRange;
    Range mAmplitudeRange;
    Range mDCVoltageRange;
    int mChangeCount = 0;
    bool mRecordLimitsToggle = true;
    bool mSuspended = false;
    bool mSubscribedToControl = false;
    int mPendingMask = 0;
    bool mValuesReady = false;
    ZDataValue mFrequencyCache;
    ZDataValue mPhaseCache;
    ZDataValue mDutyCycleCache;
    ZDataValue mLevelCache;

    QFrame* mParameterFrame = nullptr;
    QGridLayout* mGrid = nullptr;
    QLabel* mWaveLabel = nullptr;
    QComboBox* mWaveCombo = nullptr;
    QLabel* mSweepLabel = nullptr;
    QComboBox* mSweepCombo = nullptr;
    SignalGeneratorExpressionNumPlaceWidget* mFrequencyRow = nullptr;
    SignalGeneratorExpressionNumPlaceWidget* mPhaseRow = nullptr;
    SignalGeneratorExpressionNumPlaceWidget* mDutyCycleRow = nullptr;
    SignalGeneratorExpressionNumPlaceWidget* mDCVoltageRow = nullptr;
    SignalGeneratorExpressionNumPlaceWidget* mAmplitudeRow = nullptr;
    SignalGeneratorNumPlaceWidget* mPercentRow = nullptr;
    SignalGeneratorNumPlaceWidget* mInitFreqRow = nullptr;
    SignalGeneratorNumPlaceWidget* mFinalFreqRow = nullptr;
    SignalGeneratorNumPlaceWidget* mDurationRow = nullptr;
    SignalGeneratorNumPlaceWidget* mStepFreqRow = nullptr;
    SignalGeneratorNumPlaceWidget* mOffsetRow = nullptr;
    SignalGeneratorNumPlaceWidget* mLimitRow = nullptr;
    QComboBox* mCurrentLimitCombo = nullptr;
    QLabel* mCurrentLimitLabel = nullptr;
    ZToolButtonController* mLimitsButton = nullptr;
    QFrame* mLimitsFrame = nullptr;
    ToolPaletteExpressionModeWidget* mSwitch = nullptr;
    QLabel* mRMSLabel = nullptr;
    QLabel* mOvercurrentLabel = nullptr;
    QLabel* mWarningLabel = nullptr;
    QLabel* mNoteLabel = nullptr;
};
