/*
 * Keeps the sampling rate of one sensor and works out which standard rates can be offered for it.
 * A rate is set through SetSamplingRate, which can mirror it to linked settings, or through
 * ApplySamplingRate, which clamps it and can write it to the sensor. Stepping only picks a
 * neighbour from the rate list and hands it to the owning settings entry. The list depends on the
 * sensor's limits and on the active recording mode, so controller events rebuild it. Linked
 * settings hold plain pointers to each other, so both sides of a link must be removed together.
 */
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZSensorSettings.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionXml.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentHardware.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/StandardSamplingRates.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentSettings.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>
#include <QDomElement>

#include <cmath>
#include <limits>

const QString ZSensorSettings::SamplingRateAttribute = QStringLiteral("SamplingRate");
const QString ZSensorSettings::UnitsAttribute = QStringLiteral("Units");
const QString ZSensorSettings::TrueSamplingRateAttribute = QStringLiteral("TrueSamplingRate");
const QString ZSensorSettings::TrueUnitsAttribute = QStringLiteral("TrueUnits");
const QString ZSensorSettings::SensorUidAttribute = QStringLiteral("SensorUid");

namespace {
constexpr double OneSecondTolerance = 2.220446049250313e-16; // 2^-52

SamplingRate StartingRate(Korvel::ISensor* sensor)
{
    const double period = ExperimentHardware::DefaultPeriod(sensor);
    // A period of one second is expressed as 1 Hz, while any other period stays in seconds: 0.05
    // becomes 0.05 s, not 20 Hz.
    if (CompareWithTolerance(period, 1.0, OneSecondTolerance) == 0)
        return SamplingRate(1.0, int(SamplingRate::Hertz));
    return SamplingRate(period, int(SamplingRate::Seconds));
}

// Looks at the active settings, not at the entry that owns this sensor's settings; having no
// active settings counts as not fast.
bool IsFastMonitoring()
{
    ExperimentControls::IExperimentSettings* active = ZExperimentControl::Instance()->GetActiveSettings();
    return active && active->GetRecordingMode() == ExperimentControls::FastMonitor;
}

SamplingRate ReadRate(const QDomElement& element, const QString& valueName, const QString& unitName)
{
    const QString units = element.attribute(unitName);
    // A missing or empty unit attribute means seconds and is never parsed as a number.
    const int unit = units.isEmpty() ? int(SamplingRate::Seconds) : ConditionXml::ReadInt(units);
    return SamplingRate(ConditionXml::ReadValue(element.attribute(valueName)), unit);
}
} // namespace

ZSensorSettings::ZSensorSettings(int settingsId, Korvel::ISensor* sensor)
    : mSamplingRate(StartingRate(sensor))
    , mTrueSamplingRate(0.0, int(SamplingRate::NoUnit))
    , mSensor(sensor)
    , mSensorUid(ExperimentHardware::UidOf(sensor))
    , mSettingsId(settingsId)
{
    SubscribeToController();
    RebuildAvailableSamplingRates();
}

// The rate list is rebuilt rather than copied, and the copy registers its own controller handler.
// Its mRateSetDepth starts at its default of 0, so a copy made during a running SetSamplingRate
// still accepts rates.
ZSensorSettings::ZSensorSettings(const ZSensorSettings& other)
    : ExperimentControls::ISensorSettings()
    , ZEventHandlerHost()
    , mSamplingRate(other.mSamplingRate)
    , mTrueSamplingRate(other.mTrueSamplingRate)
    , mSensor(other.mSensor)
    , mSensorUid(other.mSensorUid)
    , mSettingsId(other.mSettingsId)
{
    SubscribeToController();
    RebuildAvailableSamplingRates();
}

ZSensorSettings::~ZSensorSettings()
{
    UnsubscribeFromController();
    const QUuid own = SensorUid();
    // The loop walks a copy because it removes entries from mLinkedSettings. The partner's entry
    // has to go too, or its next SetSamplingRate could write through a pointer to this destroyed
    // object.
    const QMap<QUuid, ZSensorSettings*> linked = mLinkedSettings;
    for (auto it = linked.cbegin(); it != linked.cend(); ++it) {
        if (it.value())
            it.value()->mLinkedSettings.remove(own);
        mLinkedSettings.remove(it.key());
    }
    mSensor = nullptr;
}

// The caller gets a new heap object that is already subscribed to the controller and has no links.
ZSensorSettings* ZSensorSettings::Clone(int settingsId) const
{
    auto* copy = new ZSensorSettings(*this);
    copy->mSettingsId = settingsId;
    return copy;
}

// The id is taken once at construction, so saving, linking and hardware lookups still have it
// while mSensor is null.
QUuid ZSensorSettings::SensorUid() const
{
    return mSensorUid;
}

void ZSensorSettings::BindSensor(Korvel::ISensor* sensor)
{
    mSensor = sensor;
    // Unbinding leaves the list as it was; the next controller event rebuilds it even with a null
    // sensor.
    if (sensor)
        RebuildAvailableSamplingRates();
}

// Persistence

void ZSensorSettings::Save(QDomElement& element)
{
    element.setAttribute(SamplingRateAttribute, ConditionXml::RealText(mSamplingRate.GetRealValue()));
    element.setAttribute(UnitsAttribute, QString::number(mSamplingRate.GetUnit()));
    element.setAttribute(TrueSamplingRateAttribute, ConditionXml::RealText(mTrueSamplingRate.GetRealValue()));
    element.setAttribute(TrueUnitsAttribute, QString::number(mTrueSamplingRate.GetUnit()));
    element.setAttribute(SensorUidAttribute, SensorUid().toString());
}

// Only the two rates are read: the sensor stays the one given at construction, and the loaded rate
// is neither clamped nor passed to linked settings.
void ZSensorSettings::Load(QDomElement& element)
{
    mSamplingRate = ReadRate(element, SamplingRateAttribute, UnitsAttribute);
    mTrueSamplingRate = ReadRate(element, TrueSamplingRateAttribute, TrueUnitsAttribute);
}

// Sensor questions

bool ZSensorSettings::GetSensorFlag()
{
    return ExperimentHardware::QueryFlag(mSensor);
}

bool ZSensorSettings::SupportsZeroOnStart()
{
    // Looked up by id instead of using mSensor, so that the question goes to the sensor object the
    // hardware knows now.
    Korvel::ISensor* sensor = ExperimentHardware::FindSensor(SensorUid());
    return sensor && ExperimentHardware::SupportsZeroOnStart(sensor);
}

bool ZSensorSettings::ZeroSensor()
{
    Korvel::ISensor* sensor = ExperimentHardware::FindSensor(SensorUid());
    return sensor && ExperimentHardware::SupportsZeroOnStart(sensor) && ExperimentHardware::Zero(sensor);
}

QString ZSensorSettings::ToDebugString()
{
    return QStringLiteral("[") + ExperimentHardware::NameOf(mSensor) + QStringLiteral("], SR = ")
        + mSamplingRate.ToText();
}

// Rates

void ZSensorSettings::SetSamplingRate(SamplingRate rate)
{
    if (mRateSetDepth != 0)
        return;
    // The depth must be back at 0 on the way out, otherwise every later call would be ignored, so
    // no path may return before the decrement.
    ++mRateSetDepth;
    mSamplingRate = rate;
    // When the sensor is away or not in use only this object changes, so linked settings can hold
    // a different rate for a while.
    if (mSensor && ExperimentHardware::IsInUse(mSensor)) {
        // One level deep: the linked objects' own SetSamplingRate is not called.
        for (ZSensorSettings* linked : mLinkedSettings) {
            if (!linked)
                continue;
            linked->mSamplingRate = rate;
            linked->RebuildAvailableSamplingRates();
        }
    }
    RebuildAvailableSamplingRates();
    if (rate.IsSet() && !IsNaN(rate.GetRealValue()) && rate.GetRealValue() == 0.0)
        qDebug() << "ZSensorSettings::SetSamplingRate";
    --mRateSetDepth;
}

void ZSensorSettings::ApplySamplingRate(SamplingRate rate, bool pushToSensor)
{
    // Clamping comes before the push, so the period sent to the sensor is the limited one. Unlike
    // SetSamplingRate, this method leaves linked settings alone.
    ClampSamplingRate(rate);
    if (pushToSensor) {
        const double seconds = SamplingRateList::PeriodOf(rate);
        if (Korvel::ISensor* sensor = ExperimentHardware::FindSensor(SensorUid())) {
            ExperimentHardware::SetSamplingPeriod(sensor, seconds);
            // The sensor may settle on another period than the one requested: if 0.03 s is sent
            // and it reports 0.04 s, then 0.04 s is stored, in seconds even when the request was
            // in hertz. If no sensor is found, the clamped rate is kept in its own unit.
            rate = SamplingRate(ExperimentHardware::CurrentPeriod(sensor, true), int(SamplingRate::Seconds));
        }
    }
    mSamplingRate = rate;
}

bool ZSensorSettings::ClampSamplingRate(SamplingRate& rate)
{
    const SamplingRate slowest(ExperimentHardware::SlowestPeriod(mSensor), int(SamplingRate::Seconds));
    // A slowest period of 0 means there is no such limit. With limits of 10 s and 0.01 s, a rate
    // of 20 s becomes 10 s, 0.001 s becomes 0.01 s and 5 s passes unchanged.
    if (slowest.GetRealValue() != 0.0 && SamplingRateList::IsSlower(rate, slowest)) {
        rate = slowest;
        return true;
    }
    // The flag is fixed to true here, whereas the rate list passes the current monitoring mode, so
    // this limit does not depend on the mode.
    const SamplingRate fastest(ExperimentHardware::FastestPeriod(mSensor, true), int(SamplingRate::Seconds));
    if (SamplingRateList::IsSlower(fastest, rate))
        rate = fastest;
    return true;
}

void ZSensorSettings::RebuildAvailableSamplingRates()
{
    const double reported = ExperimentHardware::SlowestPeriod(mSensor);
    // A reported period of zero or less is taken as no limit, and the largest double then excludes
    // no slow rate.
    const double slowest = reported > 0.0 ? reported : std::numeric_limits<double>::max();
    const double fastest = ExperimentHardware::FastestPeriod(mSensor, IsFastMonitoring());
    mAvailableRates = StandardSamplingRates::ForSensor(mSensor, slowest, fastest);
}

// Stepping

bool ZSensorSettings::MayStep()
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    ExperimentControls::IExperimentSettings* owner = control->FindSettings(mSettingsId);
    if (!owner || !owner->CanEditSamplingRates())
        return false;
    const int state = control->GetState();
    const bool acquiring = state == ExperimentControls::WaitingForStart
        || state == ExperimentControls::Recording || state == ExperimentControls::Playback;
    // A running acquisition blocks stepping only when the settings in use are also the active
    // ones.
    return !(acquiring && control->GetInUseSettings() == control->GetActiveSettings());
}

bool ZSensorSettings::CanIncreaseSamplingRate()
{
    if (!MayStep())
        return false;
    // NextFaster changes the rate it is given, so it works on a copy. The neighbour must also be
    // strictly faster: from 10 Hz a neighbour of 20 Hz counts, another 10 Hz does not.
    SamplingRate rate = mSamplingRate;
    return SamplingRateList::NextFaster(mAvailableRates, rate)
        && SamplingRateList::IsSlower(mSamplingRate, rate);
}

bool ZSensorSettings::CanDecreaseSamplingRate()
{
    if (!MayStep())
        return false;
    // The comparison is the reverse of the one for increasing: from 0.1 s a neighbour of 0.2 s
    // counts because it is slower than the current rate.
    SamplingRate rate = mSamplingRate;
    return SamplingRateList::NextSlower(mAvailableRates, rate)
        && SamplingRateList::IsSlower(rate, mSamplingRate);
}

void ZSensorSettings::IncreaseSamplingRate()
{
    if (!CanIncreaseSamplingRate())
        return;
    SamplingRate rate = mSamplingRate;
    const QVector<SamplingRate> list = mAvailableRates;
    SamplingRateList::NextFaster(list, rate);
    // The new rate goes through the owning entry and is not written to mSamplingRate here. The
    // cast gives null when the entry is gone or is of another type, and then nothing changes.
    if (auto* owner
        = dynamic_cast<ZExperimentSettings*>(ZExperimentControl::Instance()->FindSettings(mSettingsId)))
        owner->SetSensorSamplingRate(mSensor, rate);
}

void ZSensorSettings::DecreaseSamplingRate()
{
    if (!CanDecreaseSamplingRate())
        return;
    SamplingRate rate = mSamplingRate;
    const QVector<SamplingRate> list = mAvailableRates;
    SamplingRateList::NextSlower(list, rate);
    if (auto* owner
        = dynamic_cast<ZExperimentSettings*>(ZExperimentControl::Instance()->FindSettings(mSettingsId)))
        owner->SetSensorSamplingRate(mSensor, rate);
}

// Links

void ZSensorSettings::LinkWith(ZSensorSettings* other)
{
    if (!other || other == this)
        return;
    Korvel::ISensor* mine = ExperimentHardware::FindSensor(SensorUid());
    Korvel::ISensor* theirs = ExperimentHardware::FindSensor(other->SensorUid());
    if (!mine || !theirs)
        return;
    // Both sensors must be present, and the hardware must report the other one as related to this
    // one, before they may share a rate.
    if (!ExperimentHardware::RelatedSensors(mine).contains(theirs))
        return;
    // Each side lists the other, which the destructor and UnlinkAll rely on to remove the back
    // pointers.
    mLinkedSettings.insert(other->SensorUid(), other);
    other->mLinkedSettings.insert(SensorUid(), this);
    // This object's rate wins: linking one at 10 Hz with another at 2 Hz leaves both at 10 Hz.
    other->mSamplingRate = mSamplingRate;
}

void ZSensorSettings::UnlinkAll()
{
    const QUuid own = SensorUid();
    const QMap<QUuid, ZSensorSettings*> linked = mLinkedSettings;
    // Each partner drops only its entry for this sensor; links between the partners themselves
    // stay.
    for (ZSensorSettings* other : linked) {
        if (other)
            other->mLinkedSettings.remove(own);
    }
    mLinkedSettings.clear();
}

void ZSensorSettings::SubscribeToController()
{
    auto handler = ZTwoArgDelegate(this, &ZSensorSettings::OnControllerEvent);
    // Removing the handler first keeps repeated calls from registering it twice, which would
    // rebuild the list twice per event.
    ZExperimentControl::Instance()->SettingsChanged.RemoveHandler(handler);
    ZExperimentControl::Instance()->SettingsChanged.AddHandler(handler);
}

void ZSensorSettings::UnsubscribeFromController()
{
    ZExperimentControl::Instance()->SettingsChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZSensorSettings::OnControllerEvent));
}

void ZSensorSettings::OnControllerEvent(
    ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs&)
{
    // The event's arguments are not examined, since a change of active settings or recording mode
    // can move the fastest allowed period.
    RebuildAvailableSamplingRates();
}
