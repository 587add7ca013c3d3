#include "hardware/measurements/OrvikOutput.h"

#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/format/LabelTexts.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/OutputNameChangedEventArgs.h"
#include "hardware/measurements/VoltageLimitChangedEventArgs.h"

#include <QDebug>

namespace {

// The outputs the set-up panel offers as usable; the others are shown greyed out.
bool IsAvailableOutputId(int outputId)
{
    switch (outputId) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 9:
    case 13:
    case 14:
    case 19:
        return true;
    default:
        return false;
    }
}

// The output whose default amplitude is 2 V instead of 1 V.
constexpr int TwoVoltAmplitudeOutputId = 19;

} // namespace

OrvikOutput::OrvikOutput(int outputId)
    : mEUID(ZExperimentUIDManager::Instance().CreateUID())
    , mOutputId(outputId)
    , mAvailable(IsAvailableOutputId(outputId))
{
    ReadCatalog();
    if (mRanges.contains(VoltageLimitParameter))
        mVoltageLimit = mRanges[VoltageLimitParameter].mMaximum;
    if (mRanges.contains(AmplitudeParameter)) {
        const ParameterRange& range = mRanges[AmplitudeParameter];
        const double amplitude = outputId == TwoVoltAmplitudeOutputId ? 2.0 : 1.0;
        if (range.mMinimum <= amplitude && amplitude <= range.mMaximum)
            mDCVoltage = amplitude;
    }
    if (mRanges.contains(CurrentLimitParameter))
        mCurrentLimitType = 2;
}

Korvel::IInterface* OrvikOutput::GetInterface()
{
    return mInterface;
}

QString OrvikOutput::GetDisplayName()
{
    if (!mInterface)
        return mName;
    return JoinValueAndUnit(mName, mInterface->GetName(), true, false);
}

bool OrvikOutput::HasInterfaceName()
{
    return mInterface && !mInterface->GetName().isEmpty();
}

bool OrvikOutput::GetWaveTypes(QVector<int>& waveTypes, int& defaultIndex)
{
    waveTypes = mWaveTypes;
    defaultIndex = mDefaultWaveIndex;
    return true;
}

bool OrvikOutput::GetParameterRange(int id, double& minimum, double& maximum, int& stepExponent, int& digits)
{
    const auto found = mRanges.constFind(id);
    if (found == mRanges.constEnd())
        return false;
    minimum = found->mMinimum;
    maximum = found->mMaximum;
    stepExponent = found->mStepExponent;
    digits = found->mDigits;
    return true;
}

bool OrvikOutput::GetParameter(int id, double& value)
{
    if (!mRanges.contains(id)) {
        value = 1.0;
        return false;
    }
    switch (id) {
    case WaveformParameter:
        value = mWaveType;
        break;
    case FrequencyParameter:
        value = mFrequency;
        break;
    case DCVoltageParameter:
    case AmplitudeParameter:
        value = mDCVoltage;
        break;
    case PercentParameter:
        value = mScale;
        break;
    case OffsetParameter:
        value = mDCOffset;
        break;
    case VoltageLimitParameter:
        value = mVoltageLimit;
        break;
    case CurrentLimitParameter:
        value = mCurrentLimitType;
        break;
    case SweepTypeParameter:
        value = mSweepType;
        break;
    case SweepInitFreqParameter:
        value = mSweepInitFrequency;
        break;
    case SweepFinalFreqParameter:
        value = mSweepFinalFrequency;
        break;
    case SweepDurationParameter:
        value = mSweepDuration;
        break;
    case SweepStepFreqParameter:
        value = mSweepStepFrequency;
        break;
    case PhaseParameter:
        value = mPhase;
        break;
    case DutyCycleParameter:
        value = mDutyCycle;
        break;
    default:
        value = 1.0;
        return false;
    }
    return true;
}

bool OrvikOutput::GetParameterPrecision(int, int& precision)
{
    precision = 0;
    return true;
}

bool OrvikOutput::GetParameterDefault(int, double& value, int& integer)
{
    value = 1.0;
    integer = 0;
    return true;
}

bool OrvikOutput::ReadBack(int id, double& value)
{
    return mInterface && mInterface->ReadOutputValue(this, id, &value);
}

void OrvikOutput::SetName(const QString& name)
{
    const QString oldName = mName;
    mName = name;
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::OutputNameChangedEventArgs arguments(this, name, oldName);
        hub->OnOutputNameChanged.Raise(*this, arguments);
    }
}

bool OrvikOutput::SetEnabled(bool enabled)
{
    if (IsRefusedByUpgrade())
        return false;
    mEnabled = enabled;
    if (!mInterface)
        return false;
    const bool accepted = mInterface->ApplyOutputState(this);
    mEnabled = enabled && accepted;
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::OutputChangedEventArgs arguments(mInterface, mEnabled);
        hub->OnOutputEnabledChanged.Raise(*this, arguments);
    }
    return accepted;
}

bool OrvikOutput::SetMode(int mode)
{
    const int previous = mMode;
    mMode = mode;
    switch (mode) {
    case Off:
        return SetEnabled(false);
    case On:
        return SetEnabled(true);
    case Auto:
        if (previous == Off)
            return SetEnabled(false);
        if (previous == On) {
            // While sampling the output stays on until the run stops.
            OrvikHardware* hub = OrvikHardware::AvailableInstance();
            return hub && hub->IsSampling() ? false : SetEnabled(false);
        }
        return false;
    default:
        return false;
    }
}

bool OrvikOutput::IsRefusedByUpgrade() const
{
    if (!mInterface || !mInterface->IsUnderUpgrade())
        return false;
    qWarning().noquote() << "OrvikOutput :" << mName
                         << "is not written while its interface's firmware is upgraded";
    return true;
}

bool OrvikOutput::Apply(bool (OrvikInterface::*operation)(OrvikOutput*))
{
    if (!mInterface || IsRefusedByUpgrade())
        return false;
    return mEnabled ? (mInterface->*operation)(this) : true;
}

bool OrvikOutput::SetWaveType(int waveType)
{
    mWaveType = waveType;
    ApplyVoltageLimit();
    return Apply(&OrvikInterface::UpdateOutputWaveType);
}

bool OrvikOutput::SetFrequency(double hertz)
{
    mFrequency = hertz;
    return Apply(&OrvikInterface::UpdateOutputFrequency);
}

bool OrvikOutput::SetScale(double scale)
{
    mScale = scale;
    return Apply(&OrvikInterface::UpdateOutputScale);
}

bool OrvikOutput::SetPhase(double degrees)
{
    mPhase = degrees;
    return Apply(&OrvikInterface::UpdateOutputPhase);
}

bool OrvikOutput::SetDutyCycle(double percent)
{
    mDutyCycle = percent;
    return Apply(&OrvikInterface::UpdateOutputDutyCycle);
}

bool OrvikOutput::SetDCVoltage(double volts)
{
    mDCVoltage = volts;
    ApplyVoltageLimit();
    return Apply(&OrvikInterface::UpdateOutputDcVoltage);
}

bool OrvikOutput::SetDCOffset(double volts)
{
    mDCOffset = volts;
    ApplyVoltageLimit();
    return Apply(&OrvikInterface::UpdateOutputDcOffset);
}

bool OrvikOutput::SetVoltageLimit(double volts)
{
    mVoltageLimit = volts;
    ApplyVoltageLimit();
    return Apply(&OrvikInterface::UpdateOutputDcLimit);
}

bool OrvikOutput::SetCurrentLimitType(int type)
{
    mCurrentLimitType = type;
    return Apply(&OrvikInterface::UpdateOutputCurrentLimitType);
}

bool OrvikOutput::SetSweepType(int type)
{
    mSweepType = type;
    return Apply(&OrvikInterface::UpdateOutputSweepType);
}

bool OrvikOutput::SetSweepInitFrequency(double hertz)
{
    mSweepInitFrequency = hertz;
    return Apply(&OrvikInterface::UpdateOutputSweepInitFrequency);
}

bool OrvikOutput::SetSweepFinalFrequency(double hertz)
{
    mSweepFinalFrequency = hertz;
    return Apply(&OrvikInterface::UpdateOutputSweepFinalFrequency);
}

bool OrvikOutput::SetSweepStepFrequency(double hertz)
{
    mSweepStepFrequency = hertz;
    return Apply(&OrvikInterface::UpdateOutputSweepStepFrequency);
}

bool OrvikOutput::SetSweepDuration(double seconds)
{
    mSweepDuration = seconds;
    return Apply(&OrvikInterface::UpdateOutputSweepDuration);
}

void OrvikOutput::ApplyVoltageLimit()
{
    const double limit = mVoltageLimit;
    if (mWaveType == DCWave) {
        if (mDCVoltage > limit)
            mDCVoltage = limit;
        else if (mDCVoltage < 0.0 && -mDCVoltage > limit)
            mDCVoltage = -limit;
        return;
    }
    // The offset makes room for the wave first.
    if (mDCOffset >= 0.0 && mDCOffset + mDCVoltage > limit)
        mDCOffset = mDCVoltage >= limit ? 0.0 : limit - mDCVoltage;
    else if (mDCOffset < 0.0 && mDCVoltage - mDCOffset > limit)
        mDCOffset = mDCVoltage >= limit ? 0.0 : -(limit - mDCVoltage);
    if (mDCVoltage > limit)
        mDCVoltage = limit;
}

bool OrvikOutput::SetVoltageLimitMaximum(double maximum, bool notify)
{
    const auto found = mRanges.find(VoltageLimitParameter);
    if (found == mRanges.end())
        return false;
    found->mMaximum = maximum;
    if (notify) {
        Korvel::VoltageLimitChangedEventArgs arguments(maximum);
        VoltageLimitChanged.Raise(*this, arguments);
    }
    return true;
}

int OrvikOutput::GetAccessoryId()
{
    if (mOutputId == FanAccessoryOutputId)
        return FanAccessoryId;
    if (mOutputId == MotorAccessoryOutputId)
        return MotorAccessoryId;
    return 0;
}

int OrvikOutput::AddUse()
{
    return ++mUseCount;
}

int OrvikOutput::ReleaseUse()
{
    if (mUseCount > 0)
        --mUseCount;
    return mUseCount;
}
