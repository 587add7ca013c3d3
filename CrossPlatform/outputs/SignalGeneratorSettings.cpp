#include "CrossPlatform/outputs/SignalGeneratorSettings.h"
#include "CrossPlatform/outputs/SignalGeneratorSettingsList.h"

#include "framework/core/xml/XmlHelpers.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

#include <cmath>

namespace {

const QString MainElement = QStringLiteral("Main");
const QString LimitsElement = QStringLiteral("Limits");
const QString SweepElement = QStringLiteral("Sweep");
const QString ControlElement = QStringLiteral("Control");
constexpr int LastSweepType = 3;
constexpr int LastCurrentLimitType = 2;

// A missing attribute reads as the fallback text's number; text that is no number as 0.
double ReadNumber(const QDomElement& element, const QString& name, const QString& fallback = QString())
{
    return element.attribute(name, fallback).toDouble();
}

int ReadInteger(const QDomElement& element, const QString& name)
{
    return element.attribute(name).toInt();
}

void ReadId(const QDomElement& element, const QString& name, QUuid& id)
{
    id = QUuid(element.attribute(name));
}

void Finite(double& value, double fallback)
{
    if (!std::isfinite(value))
        value = fallback;
}

void InTable(int& value, int first, int last, int fallback)
{
    if (value < first || value > last)
        value = fallback;
}

// Raises a number below the output's minimum to it, lowers one above the maximum; NaN stays.
void ClampField(Korvel::IOutput& output, int parameter, SignalGeneratorSettingsList& list,
    double SignalGeneratorSettings::*field)
{
    double minimum = 0.0;
    double maximum = 0.0;
    int lowest = 0;
    int highest = 0;
    if (!output.GetParameterRange(parameter, minimum, maximum, lowest, highest))
        return;
    for (SignalGeneratorSettings& settings : list) {
        double& value = settings.*field;
        if (value < minimum)
            value = minimum;
        else if (value > maximum)
            value = maximum;
    }
}

} // namespace

bool SignalGeneratorSettings::operator==(const SignalGeneratorSettings& o) const
{
    return mDeviceType == o.mDeviceType && mWaveType == o.mWaveType && mFrequency == o.mFrequency
        && mPhase == o.mPhase && mDutyCycle == o.mDutyCycle && mAmplitude == o.mAmplitude
        && mDCVoltage == o.mDCVoltage && mPercent == o.mPercent && mLimitsOpen == o.mLimitsOpen
        && mVOffset == o.mVOffset && mVLimit == o.mVLimit && mALimit == o.mALimit
        && mSweepType == o.mSweepType && mDuration == o.mDuration && mInitFreq == o.mInitFreq
        && mFinalFreq == o.mFinalFreq && mStepFreq == o.mStepFreq && mUseAuto == o.mUseAuto
        && mUseFrqExp == o.mUseFrqExp && mUsePhaseExp == o.mUsePhaseExp && mUseAmpExp == o.mUseAmpExp
        && mUseDCVExp == o.mUseDCVExp && mUseDutyCycleExp == o.mUseDutyCycleExp && mUseActExp == o.mUseActExp
        && mFrqExpId == o.mFrqExpId && mPhaseExpId == o.mPhaseExpId && mAmpExpId == o.mAmpExpId
        && mDCVExpId == o.mDCVExpId && mActExpId == o.mActExpId && mDutyCycleExpId == o.mDutyCycleExpId;
}

void SignalGeneratorSettings::ReplaceUnusableFields()
{
    const SignalGeneratorSettings defaults;
    for (double SignalGeneratorSettings::*field :
        { &SignalGeneratorSettings::mFrequency, &SignalGeneratorSettings::mPhase,
            &SignalGeneratorSettings::mDutyCycle, &SignalGeneratorSettings::mAmplitude,
            &SignalGeneratorSettings::mDCVoltage, &SignalGeneratorSettings::mPercent,
            &SignalGeneratorSettings::mVOffset, &SignalGeneratorSettings::mVLimit,
            &SignalGeneratorSettings::mDuration, &SignalGeneratorSettings::mInitFreq,
            &SignalGeneratorSettings::mFinalFreq, &SignalGeneratorSettings::mStepFreq })
        Finite(this->*field, defaults.*field);
    InTable(mWaveType, FirstWave, LastWave, defaults.mWaveType);
    InTable(mSweepType, 0, LastSweepType, defaults.mSweepType);
    InTable(mALimit, 0, LastCurrentLimitType, defaults.mALimit);
}

void WriteSettingsElements(QDomElement& parent, const SignalGeneratorSettings& s)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement main = document.createElement(MainElement);
    main.setAttribute(QStringLiteral("WaveType"), s.mWaveType);
    main.setAttribute(QStringLiteral("Frequency"), s.mFrequency);
    main.setAttribute(QStringLiteral("Phase"), s.mPhase);
    main.setAttribute(QStringLiteral("DutyCycle"), s.mDutyCycle);
    main.setAttribute(QStringLiteral("Amplitude"), s.mAmplitude);
    main.setAttribute(QStringLiteral("DCVoltage"), s.mDCVoltage);
    main.setAttribute(QStringLiteral("Percent"), s.mPercent);
    parent.appendChild(main);

    QDomElement limits = document.createElement(LimitsElement);
    XmlWriteBoolAttribute(limits, QStringLiteral("Open"), s.mLimitsOpen);
    limits.setAttribute(QStringLiteral("VOffset"), s.mVOffset);
    limits.setAttribute(QStringLiteral("VLimit"), s.mVLimit);
    limits.setAttribute(QStringLiteral("ALimit"), s.mALimit);
    parent.appendChild(limits);

    QDomElement sweep = document.createElement(SweepElement);
    sweep.setAttribute(QStringLiteral("SweepType"), s.mSweepType);
    sweep.setAttribute(QStringLiteral("InitFreq"), s.mInitFreq);
    sweep.setAttribute(QStringLiteral("FinalFreq"), s.mFinalFreq);
    sweep.setAttribute(QStringLiteral("StepFreq"), s.mStepFreq);
    sweep.setAttribute(QStringLiteral("Duration"), s.mDuration);
    parent.appendChild(sweep);

    QDomElement control = document.createElement(ControlElement);
    XmlWriteBoolAttribute(control, QStringLiteral("UseAuto"), s.mUseAuto);
    XmlWriteBoolAttribute(control, QStringLiteral("UseFrqExp"), s.mUseFrqExp);
    XmlWriteBoolAttribute(control, QStringLiteral("UseAmpExp"), s.mUseAmpExp);
    XmlWriteBoolAttribute(control, QStringLiteral("UseDCVExp"), s.mUseDCVExp);
    XmlWriteBoolAttribute(control, QStringLiteral("UseActExp"), s.mUseActExp);
    XmlWriteBoolAttribute(control, QStringLiteral("UseDutyCycleExp"), s.mUseDutyCycleExp);
    control.setAttribute(QStringLiteral("FrqExpId"), s.mFrqExpId.toString());
    control.setAttribute(QStringLiteral("PhaseExpId"), s.mPhaseExpId.toString());
    control.setAttribute(QStringLiteral("AmpExpId"), s.mAmpExpId.toString());
    control.setAttribute(QStringLiteral("DCVExpId"), s.mDCVExpId.toString());
    control.setAttribute(QStringLiteral("ActExpId"), s.mActExpId.toString());
    control.setAttribute(QStringLiteral("DutyCycleExpId"), s.mDutyCycleExpId.toString());
    parent.appendChild(control);
}

bool ReadSettingsElements(const QDomElement& parent, SignalGeneratorSettings& s)
{
    bool found = false;
    const QDomElement main = parent.firstChildElement(MainElement);
    if (!main.isNull()) {
        found = true;
        s.mWaveType = ReadInteger(main, QStringLiteral("WaveType"));
        s.mFrequency = ReadNumber(main, QStringLiteral("Frequency"));
        s.mPhase = ReadNumber(main, QStringLiteral("Phase"));
        s.mDutyCycle = ReadNumber(main, QStringLiteral("DutyCycle"), QStringLiteral("50"));
        s.mAmplitude = ReadNumber(main, QStringLiteral("Amplitude"));
        s.mDCVoltage = ReadNumber(main, QStringLiteral("DCVoltage"));
        s.mPercent = ReadNumber(main, QStringLiteral("Percent"));
    }
    const QDomElement limits = parent.firstChildElement(LimitsElement);
    if (!limits.isNull()) {
        found = true;
        s.mLimitsOpen = false;
        XmlReadBoolAttribute(limits, QStringLiteral("Open"), s.mLimitsOpen);
        s.mVOffset = ReadNumber(limits, QStringLiteral("VOffset"));
        s.mVLimit = ReadNumber(limits, QStringLiteral("VLimit"));
        s.mALimit = ReadInteger(limits, QStringLiteral("ALimit"));
    }
    const QDomElement sweep = parent.firstChildElement(SweepElement);
    if (!sweep.isNull()) {
        found = true;
        s.mSweepType = ReadInteger(sweep, QStringLiteral("SweepType"));
        s.mInitFreq = ReadNumber(sweep, QStringLiteral("InitFreq"));
        s.mFinalFreq = ReadNumber(sweep, QStringLiteral("FinalFreq"));
        s.mStepFreq = ReadNumber(sweep, QStringLiteral("StepFreq"));
        s.mDuration = ReadNumber(sweep, QStringLiteral("Duration"));
    }
    const QDomElement control = parent.firstChildElement(ControlElement);
    if (!control.isNull()) {
        found = true;
        XmlReadBoolAttribute(control, QStringLiteral("UseAuto"), s.mUseAuto);
        XmlReadBoolAttribute(control, QStringLiteral("UseFrqExp"), s.mUseFrqExp);
        XmlReadBoolAttribute(control, QStringLiteral("UseAmpExp"), s.mUseAmpExp);
        XmlReadBoolAttribute(control, QStringLiteral("UseDCVExp"), s.mUseDCVExp);
        XmlReadBoolAttribute(control, QStringLiteral("UseActExp"), s.mUseActExp);
        XmlReadBoolAttribute(control, QStringLiteral("UseDutyCycleExp"), s.mUseDutyCycleExp);
        ReadId(control, QStringLiteral("FrqExpId"), s.mFrqExpId);
        ReadId(control, QStringLiteral("PhaseExpId"), s.mPhaseExpId);
        ReadId(control, QStringLiteral("AmpExpId"), s.mAmpExpId);
        ReadId(control, QStringLiteral("DCVExpId"), s.mDCVExpId);
        ReadId(control, QStringLiteral("ActExpId"), s.mActExpId);
        ReadId(control, QStringLiteral("DutyCycleExpId"), s.mDutyCycleExpId);
    }
    return found;
}

bool ClampListToOutput(SignalGeneratorSettingsList& list, Korvel::IOutput* output)
{
    if (!output)
        return false;
    QVector<int> waves;
    int defaultIndex = 0;
    if (output->GetWaveTypes(waves, defaultIndex)) {
        for (SignalGeneratorSettings& settings : list) {
            if (waves.isEmpty() || !waves.contains(settings.mWaveType))
                settings.mWaveType = SignalGeneratorSettings::SineWave;
        }
    }
    using S = SignalGeneratorSettings;
    ClampField(*output, OrvikOutput::FrequencyParameter, list, &S::mFrequency);
    ClampField(*output, OrvikOutput::PhaseParameter, list, &S::mPhase);
    ClampField(*output, OrvikOutput::AmplitudeParameter, list, &S::mAmplitude);
    ClampField(*output, OrvikOutput::DCVoltageParameter, list, &S::mDCVoltage);
    ClampField(*output, OrvikOutput::OffsetParameter, list, &S::mVOffset);
    ClampField(*output, OrvikOutput::VoltageLimitParameter, list, &S::mVLimit);
    if (!output->HasParameter(OrvikOutput::SweepTypeParameter)) {
        for (SignalGeneratorSettings& settings : list)
            settings.mSweepType = 0;
    }
    ClampField(*output, OrvikOutput::SweepDurationParameter, list, &S::mDuration);
    ClampField(*output, OrvikOutput::SweepInitFreqParameter, list, &S::mInitFreq);
    ClampField(*output, OrvikOutput::SweepFinalFreqParameter, list, &S::mFinalFreq);
    ClampField(*output, OrvikOutput::SweepStepFreqParameter, list, &S::mStepFreq);
    return true;
}

bool FitListToOutput(SignalGeneratorSettingsList& list, Korvel::IOutput* output)
{
    for (SignalGeneratorSettings& settings : list)
        settings.ReplaceUnusableFields();
    if (!ClampListToOutput(list, output)) {
        qWarning() << "SignalGeneratorSettings : no output to fit" << list.size() << "records to";
        return false;
    }
    using S = SignalGeneratorSettings;
    ClampField(*output, OrvikOutput::DutyCycleParameter, list, &S::mDutyCycle);
    ClampField(*output, OrvikOutput::PercentParameter, list, &S::mPercent);
    return true;
}
