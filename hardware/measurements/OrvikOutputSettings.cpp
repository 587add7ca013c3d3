// OrvikOutput: what the catalog gives an output, and its settings in the experiment file.
#include "hardware/measurements/OrvikOutput.h"

#include "framework/core/xml/XmlHelpers.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"

#include <QDomElement>
#include <QStringList>

#include <cmath>

namespace {

// The catalog elements that declare an output's parameters, by parameter id.
const QStringList& OutputParameterElements()
{
    // The position of a name is its parameter id: mRanges is keyed by it, and constants such as
    // FrequencyParameter index this list. The order must match those constants, or ranges and
    // defaults would come from the wrong element.
    static const QStringList names { QStringLiteral("Waveform"), QStringLiteral("Frequency"),
        QStringLiteral("DCVoltage"), QStringLiteral("Amplitude"), QStringLiteral("Percent"),
        QStringLiteral("Offset"), QStringLiteral("VoltageLimit"), QStringLiteral("CurrentLimit"),
        QStringLiteral("SweepType"), QStringLiteral("SweepInitFreq"), QStringLiteral("SweepFinalFreq"),
        QStringLiteral("SweepDuration"), QStringLiteral("SweepStepFreq"), QStringLiteral("Phase"),
        QStringLiteral("DutyCycle") };
    return names;
}

// The wave types by their catalog names; the code is the position plus one.
const QStringList& OutputWaveNames()
{
    // Sine is 1, DC is 9 and ModRampDown is 14; no name has the code 0. The codes are written to
    // experiment files as WaveType, so inserting a name before the end would change the meaning of
    // waves already saved.
    static const QStringList names { QStringLiteral("Sine"), QStringLiteral("Square"),
        QStringLiteral("Triangle"), QStringLiteral("RampUp"), QStringLiteral("RampDown"),
        QStringLiteral("PosSquare"), QStringLiteral("PosRampUp"), QStringLiteral("PosRampDown"),
        QStringLiteral("DC"), QStringLiteral("External"), QStringLiteral("ModSine"),
        QStringLiteral("ModTriangle"), QStringLiteral("ModRampUp"), QStringLiteral("ModRampDown") };
    return names;
}

// Catalog attributes of an output.
namespace OutputCatalogNames {
const QString NameTag = QStringLiteral("NameTag");
const QString Ordinal = QStringLiteral("Ordinal");
const QString Minimum = QStringLiteral("Min");
const QString Maximum = QStringLiteral("Max");
const QString Step = QStringLiteral("Step");
const QString Default = QStringLiteral("Default");
const QString Waveforms = QStringLiteral("Waveforms");
} // namespace OutputCatalogNames

// The output's keys in the experiment file.
namespace OutputSavedNames {
const QString Id = QStringLiteral("ID");
const QString Euid = QStringLiteral("EUID");
const QString OutputName = QStringLiteral("OutputName");
const QString Enabled = QStringLiteral("Enabled");
const QString WaveTypeKey = QStringLiteral("WaveType");
const QString Frequency = QStringLiteral("Frequency");
const QString Phase = QStringLiteral("Phase");
const QString Scale = QStringLiteral("Scale");
const QString DCVoltage = QStringLiteral("DCVoltage");
const QString DCOffset = QStringLiteral("DCOffset");
// Carries mVoltageLimit.
const QString DCLimit = QStringLiteral("DCLimit");
const QString CurrentLimitType = QStringLiteral("CurrentLimitType");
const QString SweepType = QStringLiteral("SweepType");
const QString SweepInitFrequency = QStringLiteral("SweepInitFrequency");
const QString SweepFinalFrequency = QStringLiteral("SweepFinalFrequency");
const QString SweepStepFrequency = QStringLiteral("SweepStepFrequency");
const QString SweepDuration = QStringLiteral("SweepDuration");
} // namespace OutputSavedNames

// The only output that keeps its enabled state across a save; the others load switched off.
constexpr int SavedEnabledOutputId = 5;
// The output whose voltage-limit range widens to 10 V beside this sensor.
constexpr int WideLimitOutputId = 4;
constexpr int WideLimitSensorId = 20129;
constexpr double WideLimitMaximum = 10.0;

int TruncatedLog10(double step)
{
    // The negated comparison also catches NaN. Zero, negative and infinite steps have no usable
    // logarithm either, and converting a non-finite result to int would be undefined.
    if (!(step > 0.0) || !std::isfinite(step))
        return 0;
    return int(std::trunc(std::log10(step)));
}

} // namespace

// Without a catalog entry for mOutputId all fields stay as they were. Wave types are appended and
// not cleared first, so the method counts on mWaveTypes being empty when it starts.
void OrvikOutput::ReadCatalog()
{
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetOutputElement(mOutputId, element))
        return;
    mName = ZHWResourceInfo::Instance().TranslateSensorString(element.attribute(OutputCatalogNames::NameTag));
    mOrdinal = element.attribute(OutputCatalogNames::Ordinal).toInt();
    // The ordinal fills the place marker in the translated name: "Out %1" with ordinal 2 becomes
    // "Out 2". A missing or unreadable ordinal reads as 0 and leaves the name as it is.
    if (!mName.isEmpty() && mOrdinal != 0)
        mName = mName.arg(mOrdinal);
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const int id = OutputParameterElements().indexOf(child.tagName());
        if (id < 0)
            continue;
        ParameterRange range;
        range.mMinimum = XmlDoubleAttributeOr(child, OutputCatalogNames::Minimum, 0.0);
        range.mMaximum = XmlDoubleAttributeOr(child, OutputCatalogNames::Maximum, 0.0);
        range.mStep = XmlDoubleAttributeOr(child, OutputCatalogNames::Step, 0.0);
        // An absent step and a step of 0 differ: both store mStep as 0, but only the absent one
        // gets the fixed exponent -3.
        if (!child.hasAttribute(OutputCatalogNames::Step)) {
            range.mStepExponent = -3;
        } else if (range.mMinimum <= 0.0) {
            range.mStepExponent = TruncatedLog10(range.mStep);
        } else {
            // With a positive minimum, the smaller of step and minimum sets the exponent. Minimum
            // 0.02 and step 0.5 give that of 0.02, which is -1, where the step alone would give 0.
            // A step of 0 or less falls back to the minimum.
            const double step
                = range.mStep > 0.0 && range.mStep < range.mMinimum ? range.mStep : range.mMinimum;
            range.mStepExponent = TruncatedLog10(step);
        }
        mRanges.insert(id, range);
    }
    const QDomElement frequency = element.firstChildElement(OutputParameterElements()[FrequencyParameter]);
    const QDomElement voltage = element.firstChildElement(OutputParameterElements()[DCVoltageParameter]);
    // Only one default is taken: a Default on the frequency wins, and the voltage's is then
    // ignored.
    if (frequency.hasAttribute(OutputCatalogNames::Default))
        mFrequency = XmlIntAttributeOr(frequency, OutputCatalogNames::Default, 0);
    else if (voltage.hasAttribute(OutputCatalogNames::Default))
        mDCVoltage = XmlDoubleAttributeOr(voltage, OutputCatalogNames::Default, 0.0);
    const QDomElement waveform = element.firstChildElement(OutputParameterElements()[WaveformParameter]);
    const QString defaultWave = waveform.attribute(OutputCatalogNames::Default);
    bool defaultMatched = false;
    // Names are compared exactly, without trimming, and unknown ones are skipped. For
    // "Sine,Square,DC" with default "Square", mWaveTypes becomes 1, 2, 9, mDefaultWaveIndex 1 and
    // mWaveType 2.
    for (const QString& name : waveform.attribute(OutputCatalogNames::Waveforms).split(QLatin1Char(','))) {
        const int index = OutputWaveNames().indexOf(name);
        if (index < 0)
            continue;
        mWaveTypes.append(index + 1);
        if (name == defaultWave) {
            mDefaultWaveIndex = mWaveTypes.size() - 1;
            mWaveType = index + 1;
            defaultMatched = true;
        }
    }
    // Without a usable default the first accepted wave is chosen. When none was accepted, both
    // fields keep their earlier values.
    if (!defaultMatched && !mWaveTypes.isEmpty()) {
        mDefaultWaveIndex = 0;
        mWaveType = mWaveTypes.first();
    }
}

void OrvikOutput::ClampToRange(int id, double& value) const
{
    const auto found = mRanges.constFind(id);
    // qBound needs a minimum no greater than the maximum, so reversed or NaN bounds count as no
    // range and the value passes unchanged. An element with neither Min nor Max was stored as 0 to
    // 0, which passes this test and holds the value at 0.
    if (found == mRanges.constEnd() || !(found->mMinimum <= found->mMaximum))
        return;
    // NaN cannot be ordered by qBound's comparisons. Infinities are caught here too, so even
    // positive infinity becomes the minimum, not the maximum.
    if (!std::isfinite(value))
        value = found->mMinimum;
    value = qBound(found->mMinimum, value, found->mMaximum);
}

bool OrvikOutput::SaveSettings(QDomElement& element)
{
    using namespace OutputSavedNames;
    XmlWriteIntAttribute(element, Id, mOutputId);
    element.setAttribute(Euid, mEUID.toString());
    element.setAttribute(OutputName, mName);
    XmlWriteIntAttribute(element, Enabled, mEnabled ? 1 : 0);
    XmlWriteIntAttribute(element, WaveTypeKey, mWaveType);
    XmlWriteDoubleAttribute(element, Frequency, mFrequency);
    XmlWriteDoubleAttribute(element, Phase, mPhase);
    XmlWriteDoubleAttribute(element, Scale, mScale);
    XmlWriteDoubleAttribute(element, DCVoltage, mDCVoltage);
    XmlWriteDoubleAttribute(element, DCOffset, mDCOffset);
    XmlWriteDoubleAttribute(element, DCLimit, mVoltageLimit);
    XmlWriteIntAttribute(element, CurrentLimitType, mCurrentLimitType);
    XmlWriteIntAttribute(element, SweepType, mSweepType);
    XmlWriteDoubleAttribute(element, SweepInitFrequency, mSweepInitFrequency);
    XmlWriteDoubleAttribute(element, SweepFinalFrequency, mSweepFinalFrequency);
    XmlWriteDoubleAttribute(element, SweepStepFrequency, mSweepStepFrequency);
    XmlWriteDoubleAttribute(element, SweepDuration, mSweepDuration);
    return true;
}

// The order matters: read the values, widen the limit's range if needed, clamp, apply the voltage
// limit, then announce the state. A missing attribute resets its field to a fallback, except EUID,
// OutputName and DCLimit, which keep the present value.
bool OrvikOutput::LoadSettings(const QDomElement& element)
{
    using namespace OutputSavedNames;
    const QUuid euid(element.attribute(Euid));
    if (!euid.isNull())
        mEUID = euid;
    if (element.hasAttribute(OutputName))
        mName = element.attribute(OutputName);
    mEnabled = mOutputId == SavedEnabledOutputId && XmlIntAttributeOr(element, Enabled, 0) != 0;
    mWaveType = XmlIntAttributeOr(element, WaveTypeKey, 0);
    mFrequency = XmlDoubleAttributeOr(element, Frequency, 1.0);
    mPhase = XmlDoubleAttributeOr(element, Phase, 0.0);
    mScale = XmlDoubleAttributeOr(element, Scale, 0.0);
    mDCVoltage = XmlDoubleAttributeOr(element, DCVoltage, 0.0);
    mDCOffset = XmlDoubleAttributeOr(element, DCOffset, 0.0);
    // A file without a limit keeps the output's own: a limit of 0 would zero every voltage below.
    mVoltageLimit = XmlDoubleAttributeOr(element, DCLimit, mVoltageLimit);
    mCurrentLimitType = XmlIntAttributeOr(element, CurrentLimitType, 0);
    mSweepType = XmlIntAttributeOr(element, SweepType, 0);
    mSweepInitFrequency = XmlDoubleAttributeOr(element, SweepInitFrequency, 0.0);
    mSweepFinalFrequency = XmlDoubleAttributeOr(element, SweepFinalFrequency, 0.0);
    mSweepStepFrequency = XmlDoubleAttributeOr(element, SweepStepFrequency, 0.0);
    mSweepDuration = XmlDoubleAttributeOr(element, SweepDuration, 0.0);
    if (mOutputId == WideLimitOutputId && mInterface) {
        for (Korvel::ISensor* sensor : mInterface->GetSensors()) {
            if (sensor && sensor->GetSensorID() == WideLimitSensorId) {
                // This has to come before the clamps: a saved limit above the catalog's maximum,
                // up to 10 V, would otherwise be cut to the narrower range.
                SetVoltageLimitMaximum(WideLimitMaximum, false);
                break;
            }
        }
    }
    // A file's values reach the device at the next start: they are held to the catalog's ranges and
    // the voltage limit here.
    ClampToRange(FrequencyParameter, mFrequency);
    // mDCVoltage serves both kinds of output: where the catalog declares no DCVoltage element, the
    // Amplitude range bounds it.
    ClampToRange(mRanges.contains(DCVoltageParameter) ? DCVoltageParameter : AmplitudeParameter, mDCVoltage);
    ClampToRange(PercentParameter, mScale);
    ClampToRange(OffsetParameter, mDCOffset);
    ClampToRange(VoltageLimitParameter, mVoltageLimit);
    ClampToRange(SweepInitFreqParameter, mSweepInitFrequency);
    ClampToRange(SweepFinalFreqParameter, mSweepFinalFrequency);
    ClampToRange(SweepDurationParameter, mSweepDuration);
    ClampToRange(SweepStepFreqParameter, mSweepStepFrequency);
    ClampToRange(PhaseParameter, mPhase);
    ClampToRange(DutyCycleParameter, mDutyCycle);
    ApplyVoltageLimit();
    // Raised on each load, even when the enabled state has not changed, and last, so that
    // listeners find the final values. Without a hub the settings are loaded all the same.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        Korvel::OutputChangedEventArgs arguments(mInterface, mEnabled);
        hub->OnOutputEnabledChanged.Raise(*this, arguments);
    }
    return true;
}
