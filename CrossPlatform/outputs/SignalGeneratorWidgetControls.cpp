// SignalGeneratorWidget: row visibility, the settings record in and out (only what differs reaches the
// output), the limits section and the whole record sent to the output.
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
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>

#include <cmath>

namespace {
// The only wave type that shows the DC voltage row, and the one for which SetDCVoltage is given
// mDCVoltage instead of mAmplitude.
constexpr int DCWaveType = 9;
constexpr int RMSText = 16043;
constexpr int RMSUnit = 3584;

// With onlyWhenDifferent set, SetRowVisible is called only on a real change. The test uses
// isHidden because isVisible would also be false for a row that is merely inside a panel not on
// screen yet.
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
    // The output is asked only once the row and its editor exist, and a failed read leaves the
    // editor's earlier range in place.
    if (row && row->GetValueEditor()
        && SignalGeneratorWidget::ReadParameterDescriptor(output, kind, descriptor))
        row->GetValueEditor()->SetRange(descriptor.mMinimum, descriptor.mMaximum);
}

// The same for rows that take the range themselves instead of through a value editor.
void TakePlainRange(SignalGeneratorNumPlaceWidget* row, Korvel::IOutput& output, int kind)
{
    ParameterDescriptor descriptor;
    if (row && SignalGeneratorWidget::ReadParameterDescriptor(output, kind, descriptor))
        row->SetRange(descriptor.mMinimum, descriptor.mMaximum);
}

constexpr int GeneratorTitleText = 16000;
constexpr int NoInterfaceText = 16048;

// Compares addresses with the single placeholder instance. A null output gives false here, so
// callers test for null separately.
bool IsPlaceholder(Korvel::IOutput* output)
{
    return output == &BogusOutput::Instance();
}
} // namespace

// Derives every row's visibility from the wave type and the sweep type. Type 12, for example, lies
// within 10 to 14 and is neither 0 nor 9, so it shows the percent and offset rows and hides the DC
// voltage row.
void SignalGeneratorWidget::UpdateControlsForWaveType(int w, bool immediate)
{
    const bool periodic = IsPeriodicWave(w);
    // This is the stored sweep type. SetSettings calls this method before it takes over the sweep
    // type of a new record, so it has to bring the sweep rows up to date afterwards.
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
    // During a sweep the frequency row gives way to the sweep rows, so it needs sweep type 0 as
    // well as a periodic wave.
    ShowRow(mFrequencyRow, periodic && s == 0, incremental);
    ShowRow(mPhaseRow, periodic, incremental);
    ShowRow(mAmplitudeRow, periodic, incremental);
    ShowRow(mDCVoltageRow, w == DCWaveType, incremental);
    ShowRow(mPercentRow, w >= 10 && w <= 14, incremental);
    ShowRow(mOffsetRow, w != 0 && w != DCWaveType, incremental);
    // An immediate call leaves the duty cycle row as it is; otherwise the row is set without
    // comparing its state first.
    if (!immediate)
        ShowRow(mDutyCycleRow, w == 2 || w == 6, false);
}

// Keeps the sweep rows and the frequency row from showing together. A periodic wave with sweep
// type 1 shows the former and hides the latter, and sweep type 0 does the reverse. For a wave that
// is not periodic only the sweep rows are hidden; the frequency row is left to
// UpdateControlsForWaveType.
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

// Shows three significant digits, so 0.70711 reads 0.707. A NaN or infinite value empties the
// label instead of leaving an outdated number.
void SignalGeneratorWidget::ShowRMS(double value)
{
    if (!mRMSLabel)
        return;
    if (!std::isfinite(value)) {
        mRMSLabel->clear();
        return;
    }
    mRMSLabel->setText(ZResourceManager::GetString(RMSText).arg(
        QString::number(value, 'g', 3), ZHWResourceInfo::Instance().GetUnitName(RMSUnit)));
}

QUuid SignalGeneratorWidget::GetOutputEUID() const
{
    return mOutput ? mOutput->GetEUID() : QUuid();
}

// The pointer is stored even when it is null or the placeholder, but only a real output brings
// ranges and settings. The ranges go first, so the editors already have the new limits when
// SetSettings writes fitted values into them.
void SignalGeneratorWidget::TakeOutput(Korvel::IOutput* output)
{
    mOutput = output;
    if (output && !IsPlaceholder(output) && mParameterFrame) {
        TakeRange(mFrequencyRow, *output, OrvikOutput::FrequencyParameter);
        TakeRange(mPhaseRow, *output, OrvikOutput::PhaseParameter);
        TakeRange(mDutyCycleRow, *output, OrvikOutput::DutyCycleParameter);
        TakeRange(mDCVoltageRow, *output, OrvikOutput::DCVoltageParameter);
        TakeRange(mAmplitudeRow, *output, OrvikOutput::AmplitudeParameter);
        TakePlainRange(mOffsetRow, *output, OrvikOutput::OffsetParameter);
        TakePlainRange(mLimitRow, *output, OrvikOutput::VoltageLimitParameter);
        SetSettings(mSettings, true, false);
    }
}

void SignalGeneratorWidget::SetSettings(const SignalGeneratorSettings& settings, bool apply, bool rebind)
{
    // The caller may pass mSettings itself, as TakeOutput does. Working on a copy keeps the later
    // writes to mSettings from changing the record while it is read.
    SignalGeneratorSettingsList fitted { settings };
    if (mOutput && !IsPlaceholder(mOutput)) {
        FitListToOutput(fitted, mOutput);
        fitted[0].mDeviceType = mOutput->GetOutputID();
    } else {
        fitted[0].ReplaceUnusableFields();
    }
    const SignalGeneratorSettings& n = fitted.first();
    // Without apply the fitted record is only stored; rows, output and expressions stay untouched.
    if (!apply) {
        mSettings = n;
        return;
    }
    using S = SignalGeneratorSettings;
    using K = OrvikOutput::Parameter;
    // Without control of the output the editors and mSettings still follow the record, but take
    // sends nothing.
    const bool held = mOutput && IsControlling();
    // A NaN always counts as different.
    const auto differs = [](double a, double b) { return !(a == b); };
    // Brings one field to its editor, to mSettings and, when held, to the output. The fixed value
    // is compared too: with 50 in the record and in mSettings but 60 as the fixed value, the field
    // is still taken over.
    const auto take = [&](int kind, double S::*field, double* fixed) {
        const double value = n.*field;
        if (!differs(value, mSettings.*field) && (!fixed || !differs(value, *fixed)))
            return;
        SetEditorValue(kind, value);
        mSettings.*field = value;
        if (fixed)
            *fixed = value;
        if (held)
            SendParameter(kind, value);
    };
    take(K::FrequencyParameter, &S::mFrequency, &mFixedFrequency);
    take(K::PhaseParameter, &S::mPhase, &mFixedPhase);
    take(K::DutyCycleParameter, &S::mDutyCycle, &mFixedDutyCycle);
    take(K::AmplitudeParameter, &S::mAmplitude, &mFixedAmplitude);
    take(K::DCVoltageParameter, &S::mDCVoltage, &mFixedDCVoltage);
    take(K::PercentParameter, &S::mPercent, nullptr);

    if (mWaveCombo) {
        SelectData(mWaveCombo, n.mWaveType);
        // Incremental, so that the duty cycle row follows a loaded square wave too.
        UpdateControlsForWaveType(n.mWaveType, false);
    }
    mSettings.mWaveType = n.mWaveType;
    if (held) {
        mOutput->SetWaveType(n.mWaveType);
        mOutput->SetDCVoltage(n.mWaveType == DCWaveType ? mSettings.mDCVoltage : mSettings.mAmplitude);
    }
    // Must follow the assignment of mWaveType, because the expressions that count as in use depend
    // on the stored wave type.
    UpdateZeroOnStart(true);

    take(K::OffsetParameter, &S::mVOffset, nullptr);
    take(K::VoltageLimitParameter, &S::mVLimit, nullptr);
    if (n.mALimit != mSettings.mALimit)
        ApplyCurrentLimitType(n.mALimit, true, true);
    if (n.mLimitsOpen != mSettings.mLimitsOpen) {
        SetLimitsExpanded(n.mLimitsOpen);
        // SetLimitsExpanded returns early when there is no button, so the state is stored here as
        // well.
        mSettings.mLimitsOpen = n.mLimitsOpen;
    }
    if (n.mSweepType != mSettings.mSweepType)
        ApplySweepType(n.mSweepType, true, true);
    else
        UpdateSweepRows(n.mWaveType, n.mSweepType, false);
    take(K::SweepInitFreqParameter, &S::mInitFreq, nullptr);
    take(K::SweepFinalFreqParameter, &S::mFinalFreq, nullptr);
    take(K::SweepStepFreqParameter, &S::mStepFreq, nullptr);
    take(K::SweepDurationParameter, &S::mDuration, nullptr);
    mSettings.mDeviceType = n.mDeviceType;
    // Comes last because it connects the expression monitors according to the wave type and sweep
    // type held in mSettings.
    RestoreExpressions(n, rebind);
}

void SignalGeneratorWidget::SetLimitsExpanded(bool expanded)
{
    if (!mLimitsButton)
        return;
    // Setting the expand state can make the button report a toggle. With this flag down,
    // SlotLimitsButtonToggled ignores it, so a change made by code does not become an undo step.
    mRecordLimitsToggle = false;
    mLimitsButton->SetExpanded(expanded);
    mSettings.mLimitsOpen = expanded;
    mRecordLimitsToggle = true;
}

void SignalGeneratorWidget::ApplyLimitsExpandState(ZToolButtonController* controller, bool expanded)
{
    if (controller && controller == mLimitsButton)
        SetLimitsExpanded(expanded);
}

void SignalGeneratorWidget::SetOutputAvailable(bool available)
{
    if (mSwitch)
        mSwitch->SetModeButtonsEnabled(available);
}

// A missing output and the placeholder both count as having no interface. On refusal the user is
// told why, so callers need no message of their own.
bool SignalGeneratorWidget::CanSwitchOn()
{
    Korvel::IInterface* iface = mOutput && !IsPlaceholder(mOutput) ? mOutput->GetInterface() : nullptr;
    if (iface && iface->IsConnected())
        return true;
    qInfo() << "Signal generator: not switched on, the interface of"
            << (mOutput ? mOutput->GetName() : QString()) << "is not connected";
    ZAskRequest request;
    request.mId = QStringLiteral("SignalGeneratorNoInterface");
    request.mKind = ZAskKind::Information;
    request.mTitle = ZResourceManager::GetString(GeneratorTitleText);
    request.mText = ZResourceManager::GetString(NoInterfaceText);
    request.mButtons = ZAskButton::Ok;
    request.mDefaultButton = ZAskButton::Ok;
    request.mParent = this;
    IUserAsker::Instance().Ask(request);
    return false;
}

// Sends the whole record without comparing or checking who holds the output; ReapplySettings does
// that check. With mDCVoltage 2.5 and mAmplitude 1, the level sent is 2.5 for wave type 9 and 1
// for any other.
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
