#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateConstants.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QDomDocument>
#include <QDomElement>

const QString ZExperimentSettings::RecordingModeElement = QStringLiteral("RecordingMode");
const QString ZExperimentSettings::UseCommonSamplingRateElement = QStringLiteral("UseCommonSamplingRate");
const QString ZExperimentSettings::CommonSamplingRateElement = QStringLiteral("CommonSamplingRate");
const QString ZExperimentSettings::StartStopConditionsElement = QStringLiteral("StartStopConditions");
const QString ZExperimentSettings::StartConditionElement = QStringLiteral("StartCondition");
const QString ZExperimentSettings::StopConditionElement = QStringLiteral("StopCondition");
const QString ZExperimentSettings::ValueAttribute = QStringLiteral("Value");
const QString ZExperimentSettings::UnitsAttribute = QStringLiteral("Units");

ZExperimentSettings::ZExperimentSettings()
    : ZExperimentSettings(0)
{
}

ZExperimentSettings::ZExperimentSettings(int settingsId)
    : mSettingsId(settingsId)
    , mCommonSamplingRate(SamplingRateConstants::DefaultSamplingRate)
{
}

ZExperimentSettings::~ZExperimentSettings() = default;

bool ZExperimentSettings::IsActiveSettings()
{
    return ZExperimentControl::Instance()->GetActiveSettings()->GetSettingsId() == mSettingsId;
}

void ZExperimentSettings::SetCommonSamplingRate(SamplingRate rate)
{
    mCommonSamplingRate = rate;
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    CommonSamplingRateChanged.Raise(*this, args);
}

const QVector<SamplingRate>& ZExperimentSettings::GetStandardSamplingRateTable()
{
    return StandardSamplingRates::Get();
}

QVector<SamplingRate> ZExperimentSettings::GetStandardSamplingRates()
{
    return StandardSamplingRates::Get();
}

void ZExperimentSettings::SetRecordingMode(int mode)
{
    if (mode == mRecordingMode)
        return;
    ExperimentControls::ZExperimentSettingsRecordingModeEventArgs args(mSettingsId, mRecordingMode, mode);
    mRecordingMode = mode;
    RecordingModeChanged.Raise(*this, args);
}

void ZExperimentSettings::SetRecordWithoutSampling(bool on)
{
    mRecordWithoutSampling = on;
    ExperimentControls::ZExperimentSettingsEventArgs args(mSettingsId);
    RecordWithoutSamplingChanged.Raise(*this, args);
}

// Persistence

namespace {
QDomElement AppendChild(QDomElement& parent, const QString& name)
{
    QDomElement child = parent.ownerDocument().createElement(name);
    parent.appendChild(child);
    return child;
}
} // namespace

void ZExperimentSettings::Save(QDomElement& element)
{
    AppendChild(element, RecordingModeElement)
        .setAttribute(ValueAttribute, ExperimentControls::RecordingModeName(mRecordingMode));
    AppendChild(element, UseCommonSamplingRateElement)
        .setAttribute(ValueAttribute, ConditionXml::BoolText(IsUsingCommonSamplingRate()));
    QDomElement rate = AppendChild(element, CommonSamplingRateElement);
    rate.setAttribute(ValueAttribute, ConditionXml::RealText(ConditionXml::PlainValue(mCommonSamplingRate)));
    rate.setAttribute(UnitsAttribute, QString::number(mCommonSamplingRate.GetUnit()));
    QDomElement conditions = AppendChild(element, StartStopConditionsElement);
    QDomElement start = AppendChild(conditions, StartConditionElement);
    mStartCondition.Save(start);
    QDomElement stop = AppendChild(conditions, StopConditionElement);
    mStopCondition.Save(stop);
}

void ZExperimentSettings::Load(QDomElement& element)
{
    QDomElement mode = element.firstChildElement(RecordingModeElement);
    if (!mode.isNull()) {
        const QString text = mode.attribute(ValueAttribute);
        if (!ExperimentControls::RecordingModeFromName(text, mRecordingMode))
            mRecordingMode = int(ConditionXml::ReadUInt(text));
    }
    QDomElement useCommon = element.firstChildElement(UseCommonSamplingRateElement);
    if (!useCommon.isNull())
        mUseCommonSamplingRate = ConditionXml::ReadUInt(useCommon.attribute(ValueAttribute)) != 0;
    QDomElement rate = element.firstChildElement(CommonSamplingRateElement);
    if (!rate.isNull()) {
        const QString value = rate.attribute(ValueAttribute);
        const int unit = value.isEmpty() ? int(SamplingRate::Seconds)
                                         : ConditionXml::ReadInt(rate.attribute(UnitsAttribute));
        mCommonSamplingRate = SamplingRate(ConditionXml::ReadValue(value), unit);
    }
    QDomElement conditions = element.firstChildElement(StartStopConditionsElement);
    if (!conditions.isNull()) {
        QDomElement start = conditions.firstChildElement(StartConditionElement);
        mStartCondition.Load(start);
        QDomElement stop = conditions.firstChildElement(StopConditionElement);
        mStopCondition.Load(stop);
    }
    if (mUseCommonSamplingRate)
        mActiveSensorUid = QUuid();
}
