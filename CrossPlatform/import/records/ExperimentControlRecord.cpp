/*
 * Collects an imported experiment's recording mode, common rate and start and stop conditions, and
 * writes them as DOM elements. Constructing a record can already take run numbers out of
 * ZNumberedObjectID, so the run table has to be filled by then. The setters afterwards only store
 * values, which WriteExperimentControl turns into one or more equal settings elements. The sensor
 * rates do not pass through the record: they come from the static SamplePeriodTable, which
 * InterfaceRecord::AddSensor fills, so sensors must be added before writing.
 */
#include "CrossPlatform/import/records/ExperimentControlRecord.h"

#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZCondition.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QPair>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace ImportHelper {

namespace {
const QString RunNamespace = QStringLiteral("Run");
const QString ValueKey = QStringLiteral("Value");
constexpr int32_t SecondsUnit = 256;
constexpr int32_t PositiveEdge = 2;
constexpr int32_t IsAbove = 4;
// Older files may ask for any number of settings; each is a copy of the same element.
constexpr int32_t MaxSettingsCount = 1000;

// QDomElement is a handle to a shared node, so a caller can go on filling the returned copy after
// it is in the tree.
QDomElement AppendChild(QDomElement& parent, const QString& name)
{
    QDomElement element = parent.ownerDocument().createElement(name);
    parent.appendChild(element);
    return element;
}

// The rate of a sample period; a period that gives none takes the default, with a log line.
double RateOf(double period, const QUuid& sensor)
{
    // A period of 0.05 s gives a rate of 20. An infinite period is refused because it would give
    // the rate 0, and the last test catches periods so small that the division overflows, such as
    // 1e-310.
    if (std::isfinite(period) && period > 0.0 && std::isfinite(1.0 / period))
        return 1.0 / period;
    qDebug().noquote() << QStringLiteral(
        "ImportHelper::WriteExperimentControl: sensor %1 has the sample period "
        "%2, written as %3 s")
                              .arg(sensor.toString())
                              .arg(period)
                              .arg(ExperimentControlRecord::DefaultSamplePeriod);
    return 1.0 / ExperimentControlRecord::DefaultSamplePeriod;
}

// Takes the pointer by reference because a missing condition is created here, with a null source,
// and stays in the record. Later settings elements then save the same object, and the record's
// getters no longer return null.
void SaveCondition(std::unique_ptr<ZCondition>& condition, QDomElement& parent, const QString& name)
{
    if (!condition)
        condition = std::make_unique<ZCondition>(QUuid());
    QDomElement element = AppendChild(parent, name);
    condition->Save(element);
}
} // namespace

ExperimentControlRecord::ExperimentControlRecord(
    RunParameterTable& runs, int32_t settingsCount, bool reserveNumbers)
    : mSettingsCount(std::clamp(settingsCount, 1, MaxSettingsCount))
    , mRuns(runs)
{
    // A request for 0 settings becomes 1 and one for 5000 becomes 1000; only such a changed count
    // is logged.
    if (mSettingsCount != settingsCount)
        qDebug().noquote() << QStringLiteral(
            "ImportHelper::ExperimentControlRecord: %1 settings are written as %2")
                                  .arg(settingsCount)
                                  .arg(mSettingsCount);
    if (reserveNumbers)
        ReserveRunNumbers();
}

// Defined here, where ZCondition is a complete type: the header only declares it, and unique_ptr
// cannot delete an incomplete type.
ExperimentControlRecord::~ExperimentControlRecord() = default;

// Marks the numbers of the imported runs as in use. Up to MaxCreatedRunNumbers it creates every
// number to the highest and then removes the gaps; above that it adds just the listed ones.
// Numbers below 1 are skipped, and with none left nothing is reserved.
void ExperimentControlRecord::ReserveRunNumbers()
{
    QList<RunRecord> numbered;
    mRuns.CollectRuns(true, numbered);
    QVector<int32_t> listed;
    for (const RunRecord& run : qAsConst(numbered)) {
        if (run.mRunNumber < 1) {
            qDebug().noquote() << QStringLiteral(
                "ImportHelper::ExperimentControlRecord: run number %1 is not "
                "reserved")
                                      .arg(run.mRunNumber);
            continue;
        }
        listed.append(run.mRunNumber);
    }
    if (listed.isEmpty())
        return;
    // The comparison with the counter below needs ascending numbers without duplicates. With 2, 2,
    // 5 it would stop at the second 2 and take 5 for a gap.
    std::sort(listed.begin(), listed.end());
    listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
    // The highest number, not the last: the runs need not come in order.
    const int32_t highest = listed.last();
    // The limit bounds the creating loop, since a single run numbered 2000000000 in a file would
    // otherwise cost that many calls.
    if (highest > MaxCreatedRunNumbers) {
        qDebug().noquote() << QStringLiteral(
            "ImportHelper::ExperimentControlRecord: run numbers up to %1 are "
            "reserved one by one")
                                  .arg(highest);
        for (int32_t number : qAsConst(listed))
            ZNumberedObjectID::AddLoadedNumber(RunNamespace, number);
        return;
    }
    // The numbers are dropped without being given back, so they stay in use.
    for (int32_t i = 0; i < highest; ++i)
        ZNumberedObjectID::Create(RunNamespace);
    QVector<int32_t> unlisted;
    // Walks both sequences together, with next at the first listed number not yet met. For runs 5,
    // 2, 2 the list is 2, 5, five numbers are created, and 1, 3 and 4 end up in unlisted.
    for (int32_t number = 1, next = 0; number <= highest; ++number) {
        if (next < listed.size() && listed[next] == number)
            ++next;
        else
            unlisted.append(number);
    }
    ZNumberedObjectID::RemoveNumbers(RunNamespace, unlisted);
}

void ExperimentControlRecord::SetCommonSamplingRate(bool use, double rate, int32_t units)
{
    mUseCommonSamplingRate = use;
    mCommonSamplingRate = rate;
    mCommonRateUnits = units;
}

// Replaces an earlier start condition, so a pointer taken from GetStartCondition before this call
// is no longer valid.
void ExperimentControlRecord::SetStartConditionOnMeasurement(
    const QUuid& source, double threshold, int32_t behavior, double preTriggerTime)
{
    mStartCondition = std::make_unique<ZCondition>(source);
    ZCondition& condition = *mStartCondition;
    condition.SetActive(true);
    condition.SetBehavior(behavior);
    condition.SetThreshold(ZPhysicalQuantity(threshold, 0));
    // A NaN counts as a pre-trigger time.
    const bool keep = !(preTriggerTime == 0.0);
    // The flag and the lengths go together: with a pre-trigger time of 0 no lengths are set, and
    // otherwise the time is the first length and the second is 0.
    condition.SetKeepPreData(keep);
    condition.SetOneShot(true);
    if (keep)
        condition.SetDataLengths(
            ZCondition::DataLengths(ZDuration(preTriggerTime, SecondsUnit), ZDuration(0.0, SecondsUnit)));
}

// Start by the clock instead of a sensor: the source is the data timer, and the time is given both
// as offset and as threshold. It replaces a condition set on a measurement, so the last call wins.
void ExperimentControlRecord::SetStartAtTime(double time)
{
    mStartCondition = std::make_unique<ZCondition>(DataTimerEuid());
    ZCondition& condition = *mStartCondition;
    condition.SetActive(true);
    condition.SetBehavior(PositiveEdge);
    condition.SetOffset(ZPhysicalQuantity(time, 0));
    condition.SetThreshold(ZPhysicalQuantity(time, 0));
}

void ExperimentControlRecord::SetStopConditionOnMeasurement(
    const QUuid& source, double threshold, int32_t behavior)
{
    mStopCondition = std::make_unique<ZCondition>(source);
    ZCondition& condition = *mStopCondition;
    condition.SetActive(true);
    condition.SetBehavior(behavior);
    condition.SetThreshold(ZPhysicalQuantity(threshold, 0));
    condition.SetOneShot(true);
}

// The stop condition watches the master time and is met above the given time. Like the measurement
// variant, it replaces the stop condition held so far.
void ExperimentControlRecord::SetStopAfterTime(double time)
{
    mStopCondition = std::make_unique<ZCondition>(MasterTimeEuid());
    ZCondition& condition = *mStopCondition;
    condition.SetActive(true);
    condition.SetBehavior(IsAbove);
    condition.SetThreshold(ZPhysicalQuantity(time, 0));
}

// Not const in effect: conditions that were never set are created in the record while it is
// written.
void ExperimentControlRecord::WriteExperimentControl(ExperimentControlRecord& record, QDomElement& element)
{
    QDomElement collection = AppendChild(element, QStringLiteral("ExperimentSettingsCollection"));
    // Identifier 1 is sure to exist, as the count is at least 1 and the loop below numbers from 1.
    XmlWriteIntAttribute(collection, QStringLiteral("ActiveSettingsId"), 1);
    // Every settings element is the same; the rates are worked out (and logged) once.
    QVector<QPair<QUuid, double>> rates;
    const QMap<QUuid, double>& periods = SamplePeriodTable::GetSamplePeriods();
    // QMap iterates in key order, so the sensors are written by ascending identifier and not in
    // the order they were added.
    for (auto period = periods.cbegin(); period != periods.cend(); ++period)
        rates.append(qMakePair(period.key(), RateOf(period.value(), period.key())));
    for (int32_t id = 1; id <= record.mSettingsCount; ++id) {
        QDomElement settings = AppendChild(collection, QStringLiteral("ExperimentSettings"));
        XmlWriteIntAttribute(settings, QStringLiteral("SettingsId"), id);
        AppendChild(settings, QStringLiteral("RecordingMode"))
            .setAttribute(ValueKey, ExperimentControls::RecordingModeName(record.mRecordingMode));
        // The rate element is left out when the common rate is off, while the flag after it is
        // written in both cases.
        if (record.mUseCommonSamplingRate) {
            QDomElement rate = AppendChild(settings, QStringLiteral("CommonSamplingRate"));
            XmlWriteDoubleAttribute(rate, ValueKey, record.mCommonSamplingRate);
            XmlWriteIntAttribute(rate, QStringLiteral("Units"), record.mCommonRateUnits);
        }
        XmlWriteIntAttribute(AppendChild(settings, QStringLiteral("UseCommonSamplingRate")), ValueKey,
            record.mUseCommonSamplingRate ? 1 : 0);
        AppendChild(settings, QStringLiteral("ToolMode")).setAttribute(ValueKey, QStringLiteral("Record"));
        QDomElement conditions = AppendChild(settings, QStringLiteral("StartStopConditions"));
        SaveCondition(record.mStartCondition, conditions, QStringLiteral("StartCondition"));
        SaveCondition(record.mStopCondition, conditions, QStringLiteral("StopCondition"));
        QDomElement sensors = AppendChild(settings, QStringLiteral("SensorSettingsCollection"));
        QUuid active;
        for (const auto& sensorRate : qAsConst(rates)) {
            QDomElement sensor = AppendChild(sensors, QStringLiteral("SensorSettings"));
            const double rate = sensorRate.second;
            XmlWriteDoubleAttribute(sensor, QStringLiteral("SamplingRate"), rate);
            XmlWriteIntAttribute(sensor, QStringLiteral("Units"), HertzUnit);
            XmlWriteDoubleAttribute(sensor, QStringLiteral("TrueSamplingRate"), rate);
            XmlWriteIntAttribute(sensor, QStringLiteral("TrueUnits"), HertzUnit);
            sensor.setAttribute(QStringLiteral("SensorUid"), sensorRate.first.toString());
            // Picks the first sensor whose identifier is not null. With an empty period table
            // active stays null, and the null identifier is written below.
            if (active.isNull())
                active = sensorRate.first;
        }
        AppendChild(settings, QStringLiteral("ActiveSensorSettings"))
            .setAttribute(QStringLiteral("SensorUid"), active.toString());
    }
}

} // namespace ImportHelper
