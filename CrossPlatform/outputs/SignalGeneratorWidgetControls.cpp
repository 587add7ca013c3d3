// SignalGeneratorWidget: row visibility, the settings record in and out, and the stand-ins of the value
// path that the panel's edit commands take over.
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"

#include "CrossPlatform/outputs/BogusOutput.h"
#include "CrossPlatform/outputs/ParameterDescriptor.h"
#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorSettingsList.h"
#include "CrossPlatform/outputs/ToolPaletteExpressionModeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>

namespace {
constexpr int DCWaveType = 9;
constexpr int RMSText = 16043;
constexpr int RMSUnit = 3584;

template <typename Row> void ShowRow(Row* row, bool visible, bool onlyWhenDifferent)
{
    if (!row)
        return;
    const bool shown = !row->isHidden();
    if (!onlyWhenDifferent || shown != visible)
        row->SetRowVisible(visible);
}

// The rows keep the ranges of the output they were built for; a new output brings its own.
template <typename Row> void TakeRange(Row* row, Korvel::IOutput& output, int kind)
{
    ParameterDescriptor descriptor;
    if (row && row->GetValueEditor()
        && SignalGeneratorWidget::ReadParameterDescriptor(output, kind, descriptor))
        row->GetValueEditor()->SetRange(descriptor.mMinimum, descriptor.mMaximum);
}

void TakePlainRange(SignalGeneratorNumPlaceWidget* row, Korvel::IOutput& output, int kind)
{
    ParameterDescriptor descriptor;
    if (row && SignalGeneratorWidget::ReadParameterDescriptor(output, kind, descriptor))
        row->SetRange(descriptor.mMinimum, descriptor.mMaximum);
}

bool IsPlaceholder(Korvel::IOutput* output)
{
    return output == &BogusOutput::Instance();
}
} // namespace

void SignalGeneratorWidget::UpdateControlsForWaveType(int w, bool immediate)
{
    const bool periodic = IsPeriodicWave(w);
    const int s = mSettings.mSweepType;
    if (periodic) {
        if (mSweepLabel)
            mSweepLabel->show();
        if (mSweepCombo)
            mSweepCombo->show();
        if (s != 0)
            UpdateSweepRows(w, s, false);
    } else {
        UpdateSweepRows(w, s, false);
        if (mSweepLabel)
            mSweepLabel->hide();
        if (mSweepCombo)
            mSweepCombo->hide();
    }
    const bool incremental = !immediate;
    ShowRow(mFrequencyRow, periodic && s == 0, incremental);
    ShowRow(mPhaseRow, periodic, incremental);
    ShowRow(mAmplitudeRow, periodic, incremental);
    ShowRow(mDCVoltageRow, w == DCWaveType, incremental);
    ShowRow(mPercentRow, w >= 10 && w <= 14, incremental);
    ShowRow(mOffsetRow, w != 0 && w != DCWaveType, incremental);
    if (!immediate)
        ShowRow(mDutyCycleRow, w == 2 || w == 6, false);
}

void SignalGeneratorWidget::UpdateSweepRows(int w, int s, bool forced)
{
    const bool periodic = IsPeriodicWave(w);
    const bool sweeping = periodic && s != 0;
    for (SignalGeneratorNumPlaceWidget* row : GetSweepRows())
        row->SetRowVisible(sweeping);
    if (!mFrequencyRow)
        return;
    const bool shown = !mFrequencyRow->isHidden();
    if (sweeping && (shown || forced))
        mFrequencyRow->SetRowVisible(false);
    else if (periodic && s == 0 && (!shown || forced))
        mFrequencyRow->SetRowVisible(true);
}

void SignalGeneratorWidget::ShowRMS(double value)
{
    if (!mRMSLabel)
        return;
    mRMSLabel->setText(ZResourceManager::GetString(RMSText).arg(
        QString::number(value, 'g', 3), ZHWResourceInfo::Instance().GetUnitName(RMSUnit)));
}

QUuid SignalGeneratorWidget::GetOutputEUID() const
{
    return mOutput ? mOutput->GetEUID() : QUuid();
}

void SignalGeneratorWidget::BindOutput(Korvel::IOutput* output, bool send)
{
    if (output != mOutput) {
        mOutput = output;
        if (output && !IsPlaceholder(output) && mParameterFrame) {
            TakeRange(mFrequencyRow, *output, OrvikOutput::FrequencyParameter);
            TakeRange(mPhaseRow, *output, OrvikOutput::PhaseParameter);
            TakeRange(mDutyCycleRow, *output, OrvikOutput::DutyCycleParameter);
            TakeRange(mDCVoltageRow, *output, OrvikOutput::DCVoltageParameter);
            TakeRange(mAmplitudeRow, *output, OrvikOutput::AmplitudeParameter);
            TakePlainRange(mOffsetRow, *output, OrvikOutput::OffsetParameter);
            TakePlainRange(mLimitRow, *output, OrvikOutput::VoltageLimitParameter);
            // What a placeholder kept reaches a returning output only inside its ranges.
            SetSettings(mSettings, true, false);
        }
    }
    if (send && mOutput)
        ApplySettingsToOutput();
}

void SignalGeneratorWidget::SetSettings(const SignalGeneratorSettings& settings, bool apply, bool rebind)
{
    Q_UNUSED(rebind)
    SignalGeneratorSettingsList fitted { settings };
    if (mOutput && !IsPlaceholder(mOutput)) {
        FitListToOutput(fitted, mOutput);
        fitted[0].mDeviceType = mOutput->GetOutputID();
    } else {
        fitted[0].ReplaceUnusableFields();
    }
    mSettings = fitted.first();
    if (!apply)
        return;
    mFixedFrequency = mSettings.mFrequency;
    mFixedPhase = mSettings.mPhase;
    mFixedDutyCycle = mSettings.mDutyCycle;
    mFixedAmplitude = mSettings.mAmplitude;
    mFixedDCVoltage = mSettings.mDCVoltage;
    ShowSettingsInControls();
    if (mOutput && IsControlling())
        ApplySettingsToOutput();
}

void SignalGeneratorWidget::ShowSettingsInControls()
{
    const SignalGeneratorSettings& s = mSettings;
    const std::pair<SignalGeneratorExpressionNumPlaceWidget*, double> expressionRows[]
        = { { mFrequencyRow, s.mFrequency }, { mPhaseRow, s.mPhase }, { mDutyCycleRow, s.mDutyCycle },
              { mAmplitudeRow, s.mAmplitude }, { mDCVoltageRow, s.mDCVoltage } };
    for (const auto& row : expressionRows) {
        if (row.first)
            row.first->SetValue(row.second);
    }
    const std::pair<SignalGeneratorNumPlaceWidget*, double> plainRows[] = { { mPercentRow, s.mPercent },
        { mOffsetRow, s.mVOffset }, { mLimitRow, s.mVLimit }, { mInitFreqRow, s.mInitFreq },
        { mFinalFreqRow, s.mFinalFreq }, { mStepFreqRow, s.mStepFreq }, { mDurationRow, s.mDuration } };
    for (const auto& row : plainRows) {
        if (row.first)
            row.first->SetValue(row.second);
    }
    SelectData(mWaveCombo, s.mWaveType);
    SelectData(mSweepCombo, s.mSweepType);
    SelectData(mCurrentLimitCombo, s.mALimit);
    // Incremental, so that the duty cycle row follows a loaded square wave too.
    UpdateControlsForWaveType(s.mWaveType, false);
    UpdateSweepRows(s.mWaveType, s.mSweepType, false);
    SetLimitsExpanded(s.mLimitsOpen);
}

void SignalGeneratorWidget::SetLimitsExpanded(bool expanded)
{
    if (!mLimitsButton)
        return;
    mRecordLimitsToggle = false;
    mLimitsButton->SetExpanded(expanded);
    mSettings.mLimitsOpen = expanded;
    mRecordLimitsToggle = true;
}

void SignalGeneratorWidget::SetOutputAvailable(bool available)
{
    if (mSwitch)
        mSwitch->SetModeButtonsEnabled(available);
}

void SignalGeneratorWidget::ApplySettingsToOutput()
{
    Korvel::IOutput* output = mOutput;
    if (!output)
        return;
    const SignalGeneratorSettings& s = mSettings;
    output->SetWaveType(s.mWaveType);
    output->SetDCVoltage(s.mWaveType == DCWaveType ? s.mDCVoltage : s.mAmplitude);
    output->SetFrequency(s.mFrequency);
    output->SetPhase(s.mPhase);
    output->SetScale(s.mPercent);
    output->SetDutyCycle(s.mDutyCycle);
    output->SetDCOffset(s.mVOffset);
    output->SetVoltageLimit(s.mVLimit);
    output->SetCurrentLimitType(s.mALimit);
    output->SetSweepType(s.mSweepType);
    output->SetSweepInitFrequency(s.mInitFreq);
    output->SetSweepFinalFrequency(s.mFinalFreq);
    output->SetSweepStepFrequency(s.mStepFreq);
    output->SetSweepDuration(s.mDuration);
}

void SignalGeneratorWidget::ReapplySettings()
{
    if (mOutput && !IsBlockedByOtherOwner())
        ApplySettingsToOutput();
}

void SignalGeneratorWidget::RemoveUserChange()
{
    if (mChangeCount > 0)
        --mChangeCount;
}

QString SignalGeneratorWidget::GetToolTitle()
{
    return ZResourceManager::GetString(16000);
}

// -- Stand-ins until the panel's value path, modes and expressions land --------------------------------

void SignalGeneratorWidget::StoreEdit(double SignalGeneratorSettings::*field, double value)
{
    mSettings.*field = value;
    AddUserChange();
}

void SignalGeneratorWidget::OnSelectWaveformType(int index)
{
    if (!mWaveCombo || index < 0)
        return;
    mSettings.mWaveType = mWaveCombo->itemData(index).toInt();
    AddUserChange();
    UpdateControlsForWaveType(mSettings.mWaveType, false);
}

void SignalGeneratorWidget::OnSelectSweepType(int index)
{
    if (!mSweepCombo || index < 0)
        return;
    mSettings.mSweepType = mSweepCombo->itemData(index).toInt();
    AddUserChange();
    UpdateSweepRows(mSettings.mWaveType, mSettings.mSweepType, false);
}

void SignalGeneratorWidget::OnSelectCurrentLimitType(int index)
{
    if (!mCurrentLimitCombo || index < 0)
        return;
    mSettings.mALimit = mCurrentLimitCombo->itemData(index).toInt();
    AddUserChange();
}

void SignalGeneratorWidget::OnFrequencyChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mFrequency, value);
    mFixedFrequency = value;
}

void SignalGeneratorWidget::OnPhaseChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mPhase, value);
    mFixedPhase = value;
}

void SignalGeneratorWidget::OnDutyCycleChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mDutyCycle, value);
    mFixedDutyCycle = value;
}

void SignalGeneratorWidget::OnAmplitudeChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mAmplitude, value);
    mFixedAmplitude = value;
}

void SignalGeneratorWidget::OnDCVoltageChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mDCVoltage, value);
    mFixedDCVoltage = value;
}

void SignalGeneratorWidget::OnPercentChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mPercent, value);
}

void SignalGeneratorWidget::OnVoltageOffsetChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mVOffset, value);
}

void SignalGeneratorWidget::OnVoltageLimitChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mVLimit, value);
}

void SignalGeneratorWidget::OnInitialFrequencyChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mInitFreq, value);
}

void SignalGeneratorWidget::OnFinalFrequencyChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mFinalFreq, value);
}

void SignalGeneratorWidget::OnStepFrequencyChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mStepFreq, value);
}

void SignalGeneratorWidget::OnSweepDurationChanged(double value, int)
{
    StoreEdit(&SignalGeneratorSettings::mDuration, value);
}

void SignalGeneratorWidget::SlotLimitsButtonToggled(bool toggled)
{
    // The section follows the button directly until its expansion is an undo command.
    if (mRecordLimitsToggle)
        SetLimitsExpanded(toggled);
}

void SignalGeneratorWidget::SlotEditorUnitChanged(ZNumberPlaceUnitEditor*, int, int)
{
    // The editor has switched its unit already; the switch is not undoable yet.
}

void SignalGeneratorWidget::FocusFirstControl()
{
    if (mWaveCombo && mWaveCombo->isVisible())
        mWaveCombo->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void SignalGeneratorWidget::SetOutputMode(int mode, int, bool updateButtons)
{
    SetOutputModeMember(mode);
    if (mOutput && (mode == OffMode || mode == OnMode)) {
        ReportOutputState(mode == OnMode ? OnClaim : OffClaim, -1);
        mOutput->SetMode(mode);
    }
    if (updateButtons && mSwitch)
        mSwitch->SetModeButtons(mode);
}

void SignalGeneratorWidget::StopGeneration()
{
    int state = 0;
    GetOutputState(state);
    if (state == RunningClaim) {
        if (UsesAuto())
            ReportOutputState(OffClaim, -1);
        if (mOutput)
            mOutput->SetEnabled(false);
        SetOutputModeMember(AutoOffMode);
        if (mSwitch)
            mSwitch->SetModeButtons(AutoOffMode);
    } else if (state == OnClaim) {
        SetOutputMode(OffMode, -4, true);
    }
}

void SignalGeneratorWidget::OnControlStateChanged(int, int newState)
{
    if (newState == 1)
        mSuspended = true;
    else if (newState == 0)
        mSuspended = false;
}

void SignalGeneratorWidget::SetSwitchExpressionUsed(bool, int)
{
}

void SignalGeneratorWidget::SetParameterValue(int, double, double)
{
}

void SignalGeneratorWidget::ApplyExpressionValue(int, const ZDataValue&)
{
}

void SignalGeneratorWidget::SetExpressionId(int expressionSlot, const QUuid& id)
{
    QUuid* ids[] = { &mSettings.mActExpId, &mSettings.mFrqExpId, &mSettings.mPhaseExpId, &mSettings.mAmpExpId,
        &mSettings.mDCVExpId };
    if (expressionSlot >= 0 && expressionSlot < int(std::size(ids)))
        *ids[expressionSlot] = id;
}

void SignalGeneratorWidget::SetExpressionIdAndUpdate(
    int expressionSlot, const QUuid& sourceId, ZExpressionChangedEventArgs&)
{
    SetExpressionId(expressionSlot, sourceId);
    UpdateZeroOnStart(true);
}

void SignalGeneratorWidget::OnSwitchExpressionValue(
    ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&)
{
}

void SignalGeneratorWidget::SetUseFixedValue(int, bool)
{
}

void SignalGeneratorWidget::OnParameterExpressionValue(
    int, ZDataSourceValueMonitor&, ZData::ZSingleValueChangedEventArgs&)
{
}
