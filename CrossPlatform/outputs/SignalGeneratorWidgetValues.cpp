// SignalGeneratorWidget: the value path. Every edit becomes an undo command (or, while an undo or redo
// runs, a direct application); the four voltages are kept within the voltage limit; values reach the
// output only while the panel holds it; the output's limit, RMS and over-current events.
#include "CrossPlatform/outputs/SignalGeneratorWidget.h"

#include "CrossPlatform/outputs/SetOuputCurrentLimitCommand.h"
#include "CrossPlatform/outputs/SetOuputWaveTypeCommand.h"
#include "CrossPlatform/outputs/SetOutputParameterValueCommand.h"
#include "CrossPlatform/outputs/SetOutputSweepTypeCommand.h"
#include "CrossPlatform/outputs/SignalGeneratorExpressionNumPlaceWidget.h"
#include "CrossPlatform/outputs/SignalGeneratorNumPlaceWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OvercurrentChangedEventArgs.h"
#include "hardware/measurements/RMSChangedEventArgs.h"
#include "hardware/measurements/VoltageLimitChangedEventArgs.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace {
using Kind = OrvikOutput::Parameter;
constexpr int LevelWave = 9;
constexpr int AmplitudeOverLimitText = 16044;
constexpr int OffsetOverLimitText = 16045;
constexpr int VoltagesCorrectedText = 16046;
constexpr int DCOverLimitText = 16047;
constexpr int LimitMacroText = 16060;
constexpr int LimitNameText = 16011;

bool UndoOrRedoRunning()
{
    ZUndoStack* stack = ZUndoStack::Instance();
    return stack && stack->mUndoRedoInProgress;
}

// A NaN always differs, so a change to or from it goes through.
bool ValuesDiffer(double a, double b)
{
    return !(a == b);
}
} // namespace

void SignalGeneratorWidget::SetEditorValue(int kind, double value)
{
    switch (kind) {
    case Kind::FrequencyParameter:
        if (mFrequencyRow)
            mFrequencyRow->SetValue(value);
        break;
    case Kind::DCVoltageParameter:
        if (mDCVoltageRow)
            mDCVoltageRow->SetValue(value);
        break;
    case Kind::AmplitudeParameter:
        if (mAmplitudeRow)
            mAmplitudeRow->SetValue(value);
        break;
    case Kind::PhaseParameter:
        if (mPhaseRow)
            mPhaseRow->SetValue(value);
        break;
    case Kind::DutyCycleParameter:
        if (mDutyCycleRow)
            mDutyCycleRow->SetValue(value);
        break;
    default: {
        const std::pair<int, SignalGeneratorNumPlaceWidget*> rows[] = { { Kind::PercentParameter,
                                                                            mPercentRow },
            { Kind::OffsetParameter, mOffsetRow }, { Kind::VoltageLimitParameter, mLimitRow },
            { Kind::SweepInitFreqParameter, mInitFreqRow }, { Kind::SweepFinalFreqParameter, mFinalFreqRow },
            { Kind::SweepDurationParameter, mDurationRow }, { Kind::SweepStepFreqParameter, mStepFreqRow } };
        for (const auto& row : rows) {
            if (row.first == kind && row.second)
                row.second->SetValue(value);
        }
        break;
    }
    }
}

void SignalGeneratorWidget::SendParameter(int kind, double value)
{
    if (!mOutput)
        return;
    if (!std::isfinite(value)) {
        qWarning() << "Signal generator: parameter" << kind
                   << "not sent, its value is not a number:" << value;
        return;
    }
    Korvel::IOutput& output = *mOutput;
    switch (kind) {
    case Kind::FrequencyParameter:
        output.SetFrequency(value);
        break;
    case Kind::DCVoltageParameter:
    case Kind::AmplitudeParameter:
        output.SetDCVoltage(value);
        break;
    case Kind::PercentParameter:
        output.SetScale(value);
        break;
    case Kind::OffsetParameter:
        output.SetDCOffset(value);
        break;
    case Kind::VoltageLimitParameter:
        output.SetVoltageLimit(value);
        break;
    case Kind::SweepInitFreqParameter:
        output.SetSweepInitFrequency(value);
        break;
    case Kind::SweepFinalFreqParameter:
        output.SetSweepFinalFrequency(value);
        break;
    case Kind::SweepDurationParameter:
        output.SetSweepDuration(value);
        break;
    case Kind::SweepStepFreqParameter:
        output.SetSweepStepFrequency(value);
        break;
    case Kind::PhaseParameter:
        output.SetPhase(value);
        break;
    case Kind::DutyCycleParameter:
        output.SetDutyCycle(value);
        break;
    default:
        break;
    }
}

void SignalGeneratorWidget::ApplyOutputParameter(int kind, double value, bool show, bool send)
{
    SignalGeneratorSettings& s = mSettings;
    switch (kind) {
    case Kind::FrequencyParameter:
        s.mFrequency = mFixedFrequency = value;
        break;
    case Kind::DCVoltageParameter:
        s.mDCVoltage = mFixedDCVoltage = value;
        break;
    case Kind::AmplitudeParameter:
        s.mAmplitude = mFixedAmplitude = value;
        break;
    case Kind::PercentParameter:
        s.mPercent = value;
        break;
    case Kind::OffsetParameter:
        s.mVOffset = value;
        break;
    case Kind::VoltageLimitParameter:
        s.mVLimit = value;
        break;
    case Kind::SweepInitFreqParameter:
        s.mInitFreq = value;
        break;
    case Kind::SweepFinalFreqParameter:
        s.mFinalFreq = value;
        break;
    case Kind::SweepDurationParameter:
        s.mDuration = value;
        break;
    case Kind::SweepStepFreqParameter:
        s.mStepFreq = value;
        break;
    case Kind::PhaseParameter:
        s.mPhase = mFixedPhase = value;
        break;
    case Kind::DutyCycleParameter:
        s.mDutyCycle = mFixedDutyCycle = value;
        break;
    default:
        return;
    }
    if (show)
        SetEditorValue(kind, value);
    if (send && mOutput && IsControlling())
        SendParameter(kind, value);
}

void SignalGeneratorWidget::RequestParameterChange(
    int inputType, int kind, double oldValue, double newValue, bool show)
{
    if (!ValuesDiffer(oldValue, newValue))
        return;
    if (UndoOrRedoRunning()) {
        ApplyOutputParameter(kind, newValue, show, true);
        return;
    }
    ZUndoStack::PushOrRun(new SetOutputParameterValueCommand(
        this, SetOutputParameterValueCommand::IdForInputType(inputType), kind, oldValue, newValue));
}

void SignalGeneratorWidget::ShowWarning(int textId)
{
    if (!mWarningLabel)
        return;
    mWarningLabel->setText(ZResourceManager::GetString(textId));
    mWarningLabel->show();
}

void SignalGeneratorWidget::HideWarning()
{
    if (mWarningLabel)
        mWarningLabel->hide();
}

void SignalGeneratorWidget::OnFrequencyChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::FrequencyParameter, mSettings.mFrequency, value, false);
}

void SignalGeneratorWidget::OnPhaseChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::PhaseParameter, mSettings.mPhase, value, false);
}

void SignalGeneratorWidget::OnDutyCycleChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::DutyCycleParameter, mSettings.mDutyCycle, value, false);
}

void SignalGeneratorWidget::OnPercentChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::PercentParameter, mSettings.mPercent, value, false);
}

void SignalGeneratorWidget::OnInitialFrequencyChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::SweepInitFreqParameter, mSettings.mInitFreq, value, false);
}

void SignalGeneratorWidget::OnFinalFrequencyChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::SweepFinalFreqParameter, mSettings.mFinalFreq, value, false);
}

void SignalGeneratorWidget::OnStepFrequencyChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::SweepStepFreqParameter, mSettings.mStepFreq, value, false);
}

void SignalGeneratorWidget::OnSweepDurationChanged(double value, int inputType)
{
    RequestParameterChange(inputType, Kind::SweepDurationParameter, mSettings.mDuration, value, false);
}

void SignalGeneratorWidget::OnAmplitudeChanged(double value, int inputType)
{
    const double limit = mSettings.mVLimit;
    const double offset = mSettings.mVOffset;
    const double amplitude = mSettings.mAmplitude;
    const bool accepted = offset >= 0.0 ? limit >= value + offset : value - offset <= limit;
    if (accepted) {
        HideWarning();
        RequestParameterChange(inputType, Kind::AmplitudeParameter, amplitude, value, false);
        return;
    }
    const double target = limit - std::fabs(offset);
    if (amplitude < target) {
        SetEditorValue(Kind::AmplitudeParameter, target);
        RequestParameterChange(inputType, Kind::AmplitudeParameter, amplitude, target, false);
    } else {
        SetEditorValue(Kind::AmplitudeParameter, amplitude);
    }
    ShowWarning(AmplitudeOverLimitText);
}

void SignalGeneratorWidget::OnVoltageOffsetChanged(double value, int inputType)
{
    const double limit = mSettings.mVLimit;
    const double offset = mSettings.mVOffset;
    const double amplitude = mSettings.mAmplitude;
    if (std::fabs(value) + amplitude <= limit) {
        HideWarning();
        RequestParameterChange(inputType, Kind::OffsetParameter, offset, value, false);
        return;
    }
    const double target = value >= 0.0 ? limit - amplitude : amplitude - limit;
    if (ValuesDiffer(target, offset)) {
        SetEditorValue(Kind::OffsetParameter, target);
        RequestParameterChange(inputType, Kind::OffsetParameter, offset, target, false);
    } else {
        SetEditorValue(Kind::OffsetParameter, offset);
    }
    ShowWarning(OffsetOverLimitText);
}

void SignalGeneratorWidget::OnDCVoltageChanged(double value, int inputType)
{
    const double limit = mSettings.mVLimit;
    const double dc = mSettings.mDCVoltage;
    if (std::fabs(value) <= limit) {
        HideWarning();
        RequestParameterChange(inputType, Kind::DCVoltageParameter, dc, value, false);
        return;
    }
    const double target = value >= 0.0 ? limit : -limit;
    if (value >= 0.0 ? limit > dc : -limit < dc) {
        SetEditorValue(Kind::DCVoltageParameter, target);
        RequestParameterChange(inputType, Kind::DCVoltageParameter, dc, target, true);
    } else {
        SetEditorValue(Kind::DCVoltageParameter, dc);
    }
    ShowWarning(DCOverLimitText);
}

void SignalGeneratorWidget::ChangeLimitDependent(int kind, double oldValue, double newValue, bool undoRunning)
{
    if (!ValuesDiffer(oldValue, newValue))
        return;
    if (undoRunning) {
        ApplyOutputParameter(kind, newValue, true, true);
        return;
    }
    ZUndoStack::PushOrRun(new SetOutputParameterValueCommand(
        this, SetOutputParameterValueCommand::ConstraintId, kind, oldValue, newValue));
    SetEditorValue(kind, newValue);
}

void SignalGeneratorWidget::OnVoltageLimitChanged(double value, int inputType)
{
    const double limit = mSettings.mVLimit;
    if (!ValuesDiffer(value, limit))
        return;
    const double dc = mSettings.mDCVoltage;
    const double offset = mSettings.mVOffset;
    const double amplitude = mSettings.mAmplitude;
    const bool undoRunning = UndoOrRedoRunning();
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(ZResourceManager::GetString(LimitMacroText)
                              .arg(ZResourceManager::GetString(LimitNameText), QString::number(value, 'g')));
    RequestParameterChange(inputType, Kind::VoltageLimitParameter, limit, value, false);
    bool corrected = false;
    const auto change = [&](int kind, double oldValue, double newValue) {
        if (!ValuesDiffer(oldValue, newValue))
            return;
        ChangeLimitDependent(kind, oldValue, newValue, undoRunning);
        corrected = true;
    };
    if (dc >= 0.0 && value < dc)
        change(Kind::DCVoltageParameter, dc, value);
    else if (dc < 0.0 && dc < -value)
        change(Kind::DCVoltageParameter, dc, -value);
    const bool over = offset >= 0.0 ? value < offset + amplitude : value < amplitude - offset;
    if (over && value >= amplitude) {
        change(Kind::OffsetParameter, offset, offset >= 0.0 ? value - amplitude : amplitude - value);
    } else if (over) {
        change(Kind::AmplitudeParameter, amplitude, value);
        change(Kind::OffsetParameter, offset, 0.0);
    }
    if (stack)
        stack->EndMacro();
    if (corrected)
        ShowWarning(VoltagesCorrectedText);
    else
        HideWarning();
}

void SignalGeneratorWidget::OnSelectWaveformType(int index)
{
    if (!mWaveCombo || index < 0)
        return;
    const int wave = mWaveCombo->itemData(index).toInt();
    if (wave == mSettings.mWaveType)
        return;
    ZUndoStack::PushOrRun(new SetOuputWaveTypeCommand(this, mSettings.mWaveType, wave));
    UpdateControlsForWaveType(wave, false);
}

void SignalGeneratorWidget::OnSelectCurrentLimitType(int index)
{
    if (!mCurrentLimitCombo || index < 0)
        return;
    const int type = mCurrentLimitCombo->itemData(index).toInt();
    if (type != mSettings.mALimit)
        ZUndoStack::PushOrRun(new SetOuputCurrentLimitCommand(this, mSettings.mALimit, type));
}

void SignalGeneratorWidget::OnSelectSweepType(int index)
{
    if (!mSweepCombo || index < 0)
        return;
    const int type = mSweepCombo->itemData(index).toInt();
    if (type != mSettings.mSweepType)
        ZUndoStack::PushOrRun(new SetOutputSweepTypeCommand(this, mSettings.mSweepType, type));
}

void SignalGeneratorWidget::ApplyWaveType(int waveType, bool select, bool send)
{
    if (select && mWaveCombo) {
        const int before = mWaveCombo->currentIndex();
        SelectData(mWaveCombo, waveType);
        if (mWaveCombo->currentIndex() != before)
            UpdateControlsForWaveType(waveType, false);
    }
    mSettings.mWaveType = waveType;
    if (send && mOutput && IsControlling()) {
        mOutput->SetWaveType(waveType);
        mOutput->SetDCVoltage(waveType == LevelWave ? mSettings.mDCVoltage : mSettings.mAmplitude);
    }
    UpdateZeroOnStart(true);
}

void SignalGeneratorWidget::ApplyCurrentLimitType(int type, bool select, bool send)
{
    if (select)
        SelectData(mCurrentLimitCombo, type);
    mSettings.mALimit = type;
    if (send && mOutput && IsControlling())
        mOutput->SetCurrentLimitType(type);
}

void SignalGeneratorWidget::ApplySweepType(int sweepType, bool select, bool send)
{
    if (select)
        SelectData(mSweepCombo, sweepType);
    mSettings.mSweepType = sweepType;
    if (send && mOutput && IsControlling())
        mOutput->SetSweepType(sweepType);
    UpdateSweepRows(mSettings.mWaveType, sweepType, false);
    UpdateExpressionMonitors(mSettings.mWaveType, sweepType);
}

void SignalGeneratorWidget::OnOutputVoltageLimitChanged(
    Korvel::IOutput&, Korvel::VoltageLimitChangedEventArgs& args)
{
    const double maximum = args.mMaximum;
    if (!(maximum > 0.0) || !std::isfinite(maximum)) {
        qWarning() << "Signal generator: a voltage limit maximum of" << maximum << "is ignored";
        return;
    }
    if (mLimitRow) {
        // The editor's own clamping would come back as a user edit.
        const QSignalBlocker blocker(mLimitRow->GetEditor());
        mLimitRow->SetRange(0.0, maximum);
        mLimitRow->SetValue(maximum);
    }
    mSettings.mVLimit = maximum;
    const bool held = mOutput && IsControlling();
    if (held)
        mOutput->SetVoltageLimit(maximum);
    const double dc = mSettings.mDCVoltage;
    const double offset = mSettings.mVOffset;
    const double amplitude = mSettings.mAmplitude;
    bool corrected = false;
    const auto correct = [&](int kind, double value) {
        ApplyOutputParameter(kind, value, true, true);
        corrected = true;
    };
    if (dc > maximum)
        correct(Kind::DCVoltageParameter, maximum);
    else if (dc < -maximum)
        correct(Kind::DCVoltageParameter, -maximum);
    const bool over = offset >= 0.0 ? maximum < offset + amplitude : -maximum > offset - amplitude;
    if (over && maximum >= amplitude) {
        correct(Kind::OffsetParameter, offset >= 0.0 ? maximum - amplitude : amplitude - maximum);
    } else if (over) {
        correct(Kind::AmplitudeParameter, maximum);
        if (offset != 0.0)
            correct(Kind::OffsetParameter, 0.0);
    }
    if (corrected)
        ShowWarning(VoltagesCorrectedText);
    else
        HideWarning();
}

void SignalGeneratorWidget::OnOutputRMSChanged(Korvel::IOutput&, Korvel::RMSChangedEventArgs& args)
{
    ShowRMS(args.mRms);
}

void SignalGeneratorWidget::OnOutputOvercurrentChanged(
    Korvel::IOutput&, Korvel::OvercurrentChangedEventArgs& args)
{
    if (mOvercurrentLabel)
        mOvercurrentLabel->setVisible(args.mOvercurrent);
}

void SignalGeneratorWidget::BindOutput(Korvel::IOutput* output, bool send)
{
    if (output != mOutput) {
        if (mOutput) {
            mOutput->VoltageLimitChanged.RemoveHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputVoltageLimitChanged));
            mOutput->RMSChanged.RemoveHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputRMSChanged));
            mOutput->OvercurrentChanged.RemoveHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputOvercurrentChanged));
        }
        TakeOutput(output);
        if (output) {
            // Removed first, so that a handler is never registered twice.
            output->VoltageLimitChanged.RemoveHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputVoltageLimitChanged));
            output->VoltageLimitChanged.AddHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputVoltageLimitChanged));
            output->RMSChanged.RemoveHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputRMSChanged));
            output->RMSChanged.AddHandler(ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputRMSChanged));
            output->OvercurrentChanged.RemoveHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputOvercurrentChanged));
            output->OvercurrentChanged.AddHandler(
                ZTwoArgDelegate(this, &SignalGeneratorWidget::OnOutputOvercurrentChanged));
        }
    }
    if (send && mOutput)
        ApplySettingsToOutput();
}
