// The experiment control record of an imported file: the run numbers it reserves in the name factory
// and the ExperimentSettingsCollection it writes, with its conditions and sensor rates.
#include "tests/support/LogCapture.h"

#include "CrossPlatform/import/records/ExperimentControlRecord.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "CrossPlatform/import/records/RunParameterTable.h"
#include "CrossPlatform/import/records/SamplePeriodTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZCondition.h"

#include <QDomDocument>
#include <QDomElement>
#include <QElapsedTimer>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace ImportHelper;

// Builds an ExperimentControlRecord from a RunParameterTable, has it write its XML under an
// ExperimentControl element, and reads the elements back through QtXml. Two static stores carry
// data between the classes: ZNumberedObjectID, where the record's constructor reserves run
// numbers, and SamplePeriodTable, from which the sensor rates come. Both outlive a test, so the
// fixture empties them before and after it. Setters belong between the construction of the record
// and WriteExperimentControl, because the checks read what was written at that moment.
const QString RunNamespace = QStringLiteral("Run");

// Holds one empty ExperimentControl element for tests that write once. Tests that write several
// records make a document for each pass instead, because the helpers below look at the first
// collection under mControl.
class ImportExperimentControlRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The number book is static: runs reserved by an earlier test in the same process would
        // show up in RunsInUse() and raise NextNumber().
        ZNumberedObjectID::ResetNumberBook();
        SamplePeriodTable::ClearSamplePeriods();
        mControl = mDocument.createElement(QStringLiteral("ExperimentControl"));
        mDocument.appendChild(mControl);
    }
    void TearDown() override
    {
        // Cleared again so that tests of other fixtures in this process do not inherit the
        // reserved runs or the sensor periods.
        ZNumberedObjectID::ResetNumberBook();
        SamplePeriodTable::ClearSamplePeriods();
    }

    // The numbers go in as given, in that order and with duplicates, and the numbered flag applies
    // to the whole list. A case that mixes numbered and unnumbered runs needs two calls.
    static void AddRuns(RunParameterTable& table, const std::vector<int32_t>& numbers, bool numbered = true)
    {
        for (int32_t number : numbers) {
            RunRecord run;
            run.mRunNumber = number;
            run.mNumbered = numbered;
            table.AddRun(run);
        }
    }
    // value() gives an empty vector when the namespace has no entry, so "nothing reserved" and
    // "namespace unknown" compare alike.
    static QVector<int32_t> RunsInUse() { return ZNumberedObjectID::InUseNumbers().value(RunNamespace); }

    // The index counts from 0 while the SettingsId attribute counts from 1. A missing collection
    // or an index past the end gives a null element, since QDom lookups on a null element return
    // null again; the checks then fail on empty attributes instead of crashing.
    QDomElement Settings(int index = 0) const
    {
        QDomElement settings = mControl.firstChildElement(QStringLiteral("ExperimentSettingsCollection"))
                                   .firstChildElement(QStringLiteral("ExperimentSettings"));
        for (int i = 0; i < index; ++i)
            settings = settings.nextSiblingElement(QStringLiteral("ExperimentSettings"));
        return settings;
    }
    // Looks in the first settings element, which stands for the others because they are shown to
    // be equal apart from their id.
    QDomElement Condition(const QString& name) const
    {
        return Settings().firstChildElement(QStringLiteral("StartStopConditions")).firstChildElement(name);
    }
    // A missing child or attribute reads as an empty string, so comparing with "0" also proves
    // that the element was written.
    static QString ValueOf(const QDomElement& settings, const QString& name)
    {
        return settings.firstChildElement(name).attribute(QStringLiteral("Value"));
    }

    QDomDocument mDocument;
    QDomElement mControl;
};

TEST_F(ImportExperimentControlRecordTest, TheNumberedRunsAreReservedAndNoOthers)
{
    // One run list, the two flags and the numbers expected in use. mInUse must be in ascending
    // order: it is compared as a vector, and its last entry gives the expected next number.
    struct Case
    {
        std::vector<int32_t> mRuns;
        bool mNumbered;
        bool mReserve;
        QVector<int32_t> mInUse;
    };
    const Case cases[] = {
        { { 1, 2, 4 }, true, true, { 1, 2, 4 } },
        // The highest number counts, not the last one.
        { { 4, 1 }, true, true, { 1, 4 } },
        { { 3, 3 }, true, true, { 3 } },
        { { 1, 2 }, false, true, {} },
        { { 1, 2 }, true, false, {} },
        { {}, true, true, {} },
        // Numbers no run can have.
        { { 0, -2, std::numeric_limits<int32_t>::min() }, true, true, {} },
        { { 100000 }, true, true, { 100000 } },
        { { 7, 100001 }, true, true, { 7, 100001 } },
    };
    for (const Case& c : cases) {
        // Without this reset the numbers of the previous case would still be in use and be counted
        // here.
        ZNumberedObjectID::ResetNumberBook();
        RunParameterTable table;
        AddRuns(table, c.mRuns, c.mNumbered);
        // The constructor alone does the reserving; nothing is written in this test.
        const ExperimentControlRecord record(table, 1, c.mReserve);
        EXPECT_EQ(RunsInUse(), c.mInUse) << c.mRuns.size();
        // The next recorded run comes after every imported one.
        const int32_t next = c.mInUse.isEmpty() ? 1 : c.mInUse.last() + 1;
        // Gaps are not filled: runs 1, 2 and 4 make the next number 5, not 3. With nothing
        // reserved, as for the unnumbered runs 1 and 2, counting starts at 1.
        EXPECT_EQ(ZNumberedObjectID::NextNumber(RunNamespace), next);
    }
}

// Reserving the whole range up to the highest number would take two billion steps here. The run
// numbers come from the file, so the cost must depend on how many runs there are and not on how
// large their numbers are.
TEST_F(ImportExperimentControlRecordTest, AHugeRunNumberCostsNothing)
{
    RunParameterTable table;
    AddRuns(table, { 2, 2000000000 });
    // Has to exist before the record is constructed, because the message is logged during the
    // reservation.
    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    {
        // The inner scope ends the record before the clock is read, so its destruction is timed
        // too. The numbers are checked after that and must therefore outlast the record.
        const ExperimentControlRecord record(table, 1, true);
    }
    EXPECT_LT(timer.elapsed(), 50);
    EXPECT_EQ(RunsInUse(), QVector<int32_t>({ 2, 2000000000 }));
    EXPECT_TRUE(log.Contains(QStringLiteral("reserved one by one")));
}

TEST_F(ImportExperimentControlRecordTest, EverySettingsElementIsTheSameAndCarriesDefaultConditions)
{
    RunParameterTable table;
    // No setter is called on this record, so the values checked below are the defaults of a fresh
    // one.
    ExperimentControlRecord record(table, 3, false);
    ExperimentControlRecord::WriteExperimentControl(record, mControl);
    const QDomElement collection = mControl.firstChildElement(QStringLiteral("ExperimentSettingsCollection"));
    EXPECT_EQ(collection.attribute(QStringLiteral("ActiveSettingsId")), QStringLiteral("1"));
    // A QDomElement is a handle to a shared node. Removing the attribute without a deep clone
    // would take it from the written document, and the first pass of the loop would then read its
    // SettingsId as 0 instead of 1.
    QDomElement first = Settings(0).cloneNode(true).toElement();
    first.removeAttribute(QStringLiteral("SettingsId"));
    int count = 0;
    for (QDomElement settings = collection.firstChildElement(QStringLiteral("ExperimentSettings"));
         !settings.isNull(); settings = settings.nextSiblingElement(QStringLiteral("ExperimentSettings"))) {
        // Raised before the comparison because the ids start at 1, which is also the
        // ActiveSettingsId.
        ++count;
        EXPECT_EQ(settings.attribute(QStringLiteral("SettingsId")).toInt(), count);
        QDomElement same = settings.cloneNode(true).toElement();
        same.removeAttribute(QStringLiteral("SettingsId"));
        QString a;
        QString b;
        QTextStream one(&a);
        // Saving as text compares the whole subtree at once, attributes and nested elements
        // included.
        first.save(one, 0);
        QTextStream other(&b);
        same.save(other, 0);
        one.flush();
        other.flush();
        EXPECT_EQ(a, b) << count;
    }
    // Also guards the loop: with no settings elements it would have compared nothing and passed.
    EXPECT_EQ(count, 3);
    const QDomElement settings = Settings();
    EXPECT_EQ(ValueOf(settings, QStringLiteral("RecordingMode")), QStringLiteral("Continuous"));
    EXPECT_EQ(ValueOf(settings, QStringLiteral("UseCommonSamplingRate")), QStringLiteral("0"));
    // With the common rate switched off its element is left out altogether, not written as zero.
    EXPECT_TRUE(settings.firstChildElement(QStringLiteral("CommonSamplingRate")).isNull());
    EXPECT_EQ(ValueOf(settings, QStringLiteral("ToolMode")), QStringLiteral("Record"));
    for (const QString& name : { QStringLiteral("StartCondition"), QStringLiteral("StopCondition") }) {
        const QDomElement condition = Condition(name);
        // Compared as text on purpose of strictness: a missing attribute would parse to a null
        // QUuid as well and go unnoticed, whereas its empty text differs from the written form of
        // the null identifier.
        EXPECT_EQ(condition.attribute(QStringLiteral("DataSource")), QUuid().toString())
            << name.toStdString();
        EXPECT_EQ(condition.attribute(QStringLiteral("Behavior")), QStringLiteral("None"));
        EXPECT_EQ(condition.attribute(QStringLiteral("Active")), QStringLiteral("0"));
    }
    EXPECT_EQ(settings.firstChildElement(QStringLiteral("ActiveSensorSettings"))
                  .attribute(QStringLiteral("SensorUid")),
        QUuid().toString());
}

TEST_F(ImportExperimentControlRecordTest, RecordingModesAndACommonRateAreWrittenByName)
{
    // Codes 0 to 5 have names. The values on either side, -1 and 6, must give the bad-value text
    // and not read outside the list of names.
    const std::pair<int32_t, const char*> modes[]
        = { { 0, "None" }, { 1, "Continuous" }, { 2, "Manual" }, { 3, "FastMonitor" }, { 4, "PreStart" },
              { 5, "CreateEmptyRun" }, { 6, "***Bad value***" }, { -1, "***Bad value***" } };
    for (const auto& mode : modes) {
        // A fresh document for each mode keeps the lookup below on the record just written.
        QDomDocument document;
        QDomElement control = document.createElement(QStringLiteral("ExperimentControl"));
        document.appendChild(control);
        RunParameterTable table;
        ExperimentControlRecord record(table, 1, false);
        record.SetRecordingMode(mode.first);
        record.SetCommonSamplingRate(true, 20.0, 7936);
        ExperimentControlRecord::WriteExperimentControl(record, control);
        // Steps from the control element to the collection and on to its first settings element.
        // This relies on the collection being the first child element.
        const QDomElement settings = control.firstChildElement().firstChildElement();
        EXPECT_EQ(ValueOf(settings, QStringLiteral("RecordingMode")), QLatin1String(mode.second))
            << mode.first;
        const QDomElement rate = settings.firstChildElement(QStringLiteral("CommonSamplingRate"));
        // Parsed back to a number so that the check does not depend on how the rate is formatted.
        EXPECT_EQ(rate.attribute(QStringLiteral("Value")).toDouble(), 20.0);
        EXPECT_EQ(rate.attribute(QStringLiteral("Units")), QStringLiteral("7936"));
        EXPECT_EQ(ValueOf(settings, QStringLiteral("UseCommonSamplingRate")), QStringLiteral("1"));
    }
}

// The two times use different sources. Starting at 5.0 waits for a positive edge of the data timer
// at 5.0 and stores the same value as the offset; stopping after 7.5 tests whether the master time
// is above 7.5.
TEST_F(ImportExperimentControlRecordTest, TimeConditionsFollowTheDataTimerAndTheMasterTime)
{
    RunParameterTable table;
    ExperimentControlRecord record(table, 1, false);
    record.SetStartAtTime(5.0);
    record.SetStopAfterTime(7.5);
    ExperimentControlRecord::WriteExperimentControl(record, mControl);
    const QDomElement start = Condition(QStringLiteral("StartCondition"));
    EXPECT_EQ(start.attribute(QStringLiteral("Behavior")), QStringLiteral("PositiveEdge"));
    EXPECT_EQ(start.attribute(QStringLiteral("Threshold")).toDouble(), 5.0);
    EXPECT_EQ(start.attribute(QStringLiteral("Offset")).toDouble(), 5.0);
    EXPECT_EQ(start.attribute(QStringLiteral("Active")), QStringLiteral("1"));
    // Parsed to a QUuid so that the spelling of the identifier, such as upper or lower case, does
    // not matter.
    EXPECT_EQ(QUuid(start.attribute(QStringLiteral("DataSource"))), DataTimerEuid());
    const QDomElement stop = Condition(QStringLiteral("StopCondition"));
    EXPECT_EQ(stop.attribute(QStringLiteral("Behavior")), QStringLiteral("IsAbove"));
    EXPECT_EQ(stop.attribute(QStringLiteral("Threshold")).toDouble(), 7.5);
    EXPECT_EQ(QUuid(stop.attribute(QStringLiteral("DataSource"))), MasterTimeEuid());
}

TEST_F(ImportExperimentControlRecordTest, MeasurementConditionsKeepPreDataOnlyWithAPreTriggerTime)
{
    const QUuid source = QUuid::createUuid();
    // The pre-trigger time goes in; the KeepPreData flag and the PreDataLength it must lead to
    // come out.
    const struct
    {
        double mPreTrigger;
        const char* mKeep;
        double mPreLength;
    } cases[] = { { 2.0, "1", 2.0 }, { 0.0, "0", 0.0 } };
    for (const auto& c : cases) {
        QDomDocument document;
        QDomElement control = document.createElement(QStringLiteral("ExperimentControl"));
        document.appendChild(control);
        RunParameterTable table;
        ExperimentControlRecord record(table, 1, false);
        // Behavior code 3 is written as "NegativeEdge", and code 5 of the stop condition as
        // "IsBelow".
        record.SetStartConditionOnMeasurement(source, 1.5, 3, c.mPreTrigger);
        record.SetStopConditionOnMeasurement(source, -4.0, 5);
        ExperimentControlRecord::WriteExperimentControl(record, control);
        const QDomElement conditions = control.firstChildElement().firstChildElement().firstChildElement(
            QStringLiteral("StartStopConditions"));
        const QDomElement start = conditions.firstChildElement(QStringLiteral("StartCondition"));
        EXPECT_EQ(QUuid(start.attribute(QStringLiteral("DataSource"))), source);
        EXPECT_EQ(start.attribute(QStringLiteral("Behavior")), QStringLiteral("NegativeEdge"));
        EXPECT_EQ(start.attribute(QStringLiteral("Threshold")).toDouble(), 1.5);
        EXPECT_EQ(start.attribute(QStringLiteral("OneShot")), QStringLiteral("1"));
        EXPECT_EQ(start.attribute(QStringLiteral("KeepPreData")), QLatin1String(c.mKeep)) << c.mPreTrigger;
        EXPECT_EQ(start.attribute(QStringLiteral("PreDataLength")).toDouble(), c.mPreLength);
        EXPECT_EQ(start.attribute(QStringLiteral("PostDataLength")).toDouble(), 0.0);
        const QDomElement stop = conditions.firstChildElement(QStringLiteral("StopCondition"));
        EXPECT_EQ(stop.attribute(QStringLiteral("Behavior")), QStringLiteral("IsBelow"));
        EXPECT_EQ(stop.attribute(QStringLiteral("Threshold")).toDouble(), -4.0);
        EXPECT_EQ(stop.attribute(QStringLiteral("OneShot")), QStringLiteral("1"));
    }
    // A pre-trigger time that is not a number still asks for the pre-data.
    RunParameterTable table;
    ExperimentControlRecord record(table, 1, false);
    // NaN is unequal to zero but not greater than zero, so this tells a test for "not zero" from
    // one for "above zero". The record is asked directly, without writing it.
    record.SetStartConditionOnMeasurement(source, 1.0, 2, std::nan(""));
    // Fatal, because the next line follows the pointer.
    ASSERT_NE(record.GetStartCondition(), nullptr);
    EXPECT_TRUE(record.GetStartCondition()->GetKeepPreData());
}

TEST_F(ImportExperimentControlRecordTest, SensorRatesAreTheInverseOfTheirPeriodsOrTheDefault)
{
    // The identifiers ascend. The periods are kept in a QMap, which is walked in key order, so the
    // sensors are written in the order of this array.
    const QUuid sensors[] = { QUuid(QStringLiteral("{c0000000-0000-4000-8000-000000000001}")),
        QUuid(QStringLiteral("{c0000000-0000-4000-8000-000000000002}")),
        QUuid(QStringLiteral("{c0000000-0000-4000-8000-000000000003}")),
        QUuid(QStringLiteral("{c0000000-0000-4000-8000-000000000004}")),
        QUuid(QStringLiteral("{c0000000-0000-4000-8000-000000000005}")),
        QUuid(QStringLiteral("{c0000000-0000-4000-8000-000000000006}")) };
    // A period of 0.1 gives a rate of 10. The others have no usable inverse: 1/0 and 1/1e-320 are
    // infinite as doubles, an infinite period would give rate 0, and the negative and NaN periods
    // give no positive rate. These five fall back to 1.
    const double periods[]
        = { 0.1, 0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e-320 };
    const double rates[] = { 10.0, 1.0, 1.0, 1.0, 1.0, 1.0 };
    for (int i = 0; i < 6; ++i)
        SamplePeriodTable::SetSamplePeriod(sensors[i], periods[i]);
    RunParameterTable table;
    // Two settings elements, so that a message logged for each element would be counted ten times
    // instead of five.
    ExperimentControlRecord record(table, 2, false);
    LogCapture log;
    ExperimentControlRecord::WriteExperimentControl(record, mControl);
    // Logged once for each sensor, not once for each settings element.
    EXPECT_EQ(log.Count(QStringLiteral("written as 1 s")), 5);
    const QDomElement settings = Settings();
    QDomElement sensor
        = settings.firstChildElement(QStringLiteral("SensorSettingsCollection")).firstChildElement();
    for (int i = 0; i < 6; ++i, sensor = sensor.nextSiblingElement()) {
        ASSERT_FALSE(sensor.isNull()) << i;
        EXPECT_EQ(QUuid(sensor.attribute(QStringLiteral("SensorUid"))), sensors[i]);
        EXPECT_EQ(sensor.attribute(QStringLiteral("SamplingRate")).toDouble(), rates[i]) << i;
        EXPECT_EQ(sensor.attribute(QStringLiteral("TrueSamplingRate")).toDouble(), rates[i]) << i;
        EXPECT_EQ(sensor.attribute(QStringLiteral("Units")), QStringLiteral("7936"));
        EXPECT_EQ(sensor.attribute(QStringLiteral("TrueUnits")), QStringLiteral("7936"));
    }
    // The loop has stepped past the sixth sensor, so a null element here shows that no seventh was
    // written.
    EXPECT_TRUE(sensor.isNull());
    EXPECT_EQ(QUuid(settings.firstChildElement(QStringLiteral("ActiveSensorSettings"))
                        .attribute(QStringLiteral("SensorUid"))),
        sensors[0]);
}

TEST_F(ImportExperimentControlRecordTest, ASettingsCountFromTheFileIsBounded)
{
    RunParameterTable table;
    // Zero and negative counts still give one settings element.
    for (const int32_t count : { 0, -5 }) {
        ExperimentControlRecord record(table, count, false);
        QDomDocument document;
        QDomElement control = document.createElement(QStringLiteral("ExperimentControl"));
        document.appendChild(control);
        ExperimentControlRecord::WriteExperimentControl(record, control);
        EXPECT_EQ(control.firstChildElement().childNodes().count(), 1) << count;
    }
    // The largest possible count is cut to 1000 elements, which keeps a damaged count from filling
    // the memory with XML.
    ExperimentControlRecord many(table, std::numeric_limits<int32_t>::max(), false);
    ExperimentControlRecord::WriteExperimentControl(many, mControl);
    EXPECT_EQ(mControl.firstChildElement().childNodes().count(), 1000);
}

} // namespace
