/*
 * Checks how a data set's name is changed, read and announced when the name of its run is held by
 * a separate parameter control. RunParameters plays that control from in-memory maps and logs the
 * calls made to it, while NamingListener turns events of the data set and its measurement into
 * text lines; the tests compare both logs with expected lists. No test hands the control to a data
 * set, so the tests rely on the control being found once it exists. It is therefore constructed
 * before the measurement and its data sets, and outlives them.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/association/TestMeasurement.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"

#include "tests/support/data/ParameterControlDouble.h"

#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <gtest/gtest.h>

namespace {
using namespace ZData;

// Runs by number, each with its row id and stored values; reads say which option they were given.
class RunParameters : public ParameterControlDouble
{
public:
    bool HasRun(uint32_t runNumber) override { return mRuns.contains(runNumber); }
    int32_t SetValue(uint32_t number, const QUuid& parameterId, const QVariant& value) override
    {
        // The entry reads "number id value", for example "3 {id} B". The stored value stays as it
        // was and no event is raised, so a rename that goes through the parameter shows up in
        // mCalls and leaves the listener's list empty.
        mCalls.append(QStringLiteral("%1 %2 %3").arg(number).arg(parameterId.toString(), value.toString()));
        return 0;
    }
    int32_t GetRunParameterValue(QVariant& value, uint32_t runNumber, const QUuid& id) override
    {
        // The incoming content of value is the read option. It has to be logged before the result
        // overwrites it, and it is logged for unknown runs too.
        mOptions.append(value.toString());
        if (!mRuns.contains(runNumber))
            return NoSuchRow;
        // A parameter missing from the maps still counts as a successful read and gives an invalid
        // QVariant.
        value = mValues.value(runNumber).value(id);
        return 0;
    }
    int32_t GetParameterValue(QVariant& value, const QUuid& rowId, const QUuid& id) override
    {
        // The search goes through mRuns, so a row id entered in mRowIds for a run that is not in
        // mRuns is not found.
        for (uint32_t run : qAsConst(mRuns)) {
            if (mRowIds.value(run) == rowId) {
                value = mValues.value(run).value(id);
                return 0;
            }
        }
        return NoSuchRow;
    }
    void Announce(uint32_t run, const QUuid& id, const QVariant& value)
    {
        ZDataParameterValueChangedEventArgs args(
            ZDataSet::DataGroupRun, id, mRowIds.value(run), run, mValues[run][id], value);
        // The new value is stored before the event is raised, so a handler that reads the
        // parameter back gets the new one.
        mValues[run][id] = value;
        RunParameterValueChanged.Raise(*this, args);
    }

    QList<uint32_t> mRuns;
    QMap<uint32_t, QUuid> mRowIds;
    QMap<uint32_t, QMap<QUuid, QVariant>> mValues;
    QStringList mCalls;
    QStringList mOptions;
};

// All three handlers write to one list, so comparing it checks the order of the events as well as
// their content: "name B" has to come before "renamed B".
class NamingListener : public ZEventHandlerHost
{
public:
    void OnNameChanged(IDataInfo&, ZDataSetNameChangedEventArgs& args)
    {
        mEvents.append("name " + args.mName);
    }
    void OnRenamed(IDataMeasurement&, ZDataSetUndeletedEventArgs& args)
    {
        // The renamed and undeleted events share one argument type; the leading word tells which
        // of them was raised.
        mEvents.append(
            QStringLiteral("renamed %1").arg(args.mDataSet ? args.mDataSet->GetName() : QString()));
    }
    void OnUndeleted(IDataMeasurement&, ZDataSetUndeletedEventArgs&) { mEvents.append("undeleted"); }
    QStringList mEvents;
};

// Who may rename a data set directly: a run's name lives in the run parameters, and only user-entered
// data that allows it renames run data sets without them.
class ZDataSetNamingTest : public StagingFolderTest
{
};

TEST_F(ZDataSetNamingTest, RunsAreRenamedThroughTheirNameParameterOthersDirectly)
{
    struct Case
    {
        const char* name;
        int32_t group;
        bool knownRun;
        int32_t sourceType;
        bool allowsRename;
        QStringList events;
        int parameterCalls;
    };
    // The first row renames although allowsRename is false, because its group is not a run. For
    // unknown runs the flag decides at source type 1001 and does not help at 1000.
    const QVector<Case> cases {
        { "not a run", ZDataSet::DataGroupNone, false, 1000, false, { "name B", "renamed B" }, 0 },
        { "a run the manager knows", ZDataSet::DataGroupRun, true, 1001, true, {}, 1 },
        { "an unknown run of user data that allows it", ZDataSet::DataGroupRun, false, 1001, true,
            { "name B", "renamed B" }, 0 },
        { "an unknown run of user data that does not", ZDataSet::DataGroupRun, false, 1001, false, {}, 0 },
        { "an unknown run of a sensor", ZDataSet::DataGroupRun, false, 1000, true, {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunParameters parameters;
        TestMeasurement measurement(c.sourceType);
        measurement.mAllowsRename = c.allowsRename;
        ZDataSet* dataSet = measurement.AddDataSet(3, c.group);
        // Set before the handlers are attached, so the starting name leaves no line in the
        // listener.
        dataSet->SetNameDirect(QStringLiteral("A"));
        // The number has to equal the one given to AddDataSet, since that is how the data set's
        // run is looked up.
        if (c.knownRun)
            parameters.mRuns.append(3);
        NamingListener listener;
        dataSet->NameChanged.AddHandler(ZTwoArgDelegate(&listener, &NamingListener::OnNameChanged));
        measurement.DataSetRenamed.AddHandler(ZTwoArgDelegate(&listener, &NamingListener::OnRenamed));
        measurement.DataSetUndeleted.AddHandler(ZTwoArgDelegate(&listener, &NamingListener::OnUndeleted));

        dataSet->SetName(QStringLiteral("B"));
        EXPECT_EQ(listener.mEvents, c.events);
        EXPECT_EQ(parameters.mCalls.size(), c.parameterCalls);
        if (c.parameterCalls) {
            EXPECT_EQ(parameters.mCalls.first(),
                QStringLiteral("3 %1 B").arg(BuiltInParameterIds[RunNameParameter].toString()));
        }
        // The listener is declared after the measurement and is destroyed before it, so its
        // handlers on the measurement's events are taken off while both still exist.
        measurement.DataSetRenamed.RemoveHandler(ZTwoArgDelegate(&listener, &NamingListener::OnRenamed));
        measurement.DataSetUndeleted.RemoveHandler(ZTwoArgDelegate(&listener, &NamingListener::OnUndeleted));
    }
}

// A run's data set reads its name, times and recording mode from its run's parameters and follows
// changes of the name alone; other data groups keep what they were given.
TEST_F(ZDataSetNamingTest, RunDataSetsReadTheirRunsParameters)
{
    // Three different times show where a result came from: the run's start, the run's stop or the
    // data set itself.
    const QDateTime start(QDate(2024, 3, 5), QTime(10, 0, 0));
    const QDateTime stop(QDate(2024, 3, 5), QTime(10, 5, 0));
    const QDateTime ownStart(QDate(2020, 1, 1), QTime(8, 0, 0));
    struct Case
    {
        const char* name;
        int32_t group;
        bool knownRun;
        QString storedName;
        QDateTime ownStartTime;
        QString expectedName;
        QDateTime expectedStart;
        QDateTime expectedStop;
        int expectedMode;
    };
    // A start time of its own replaces just the run's start: that row still expects the run's
    // name, stop time and mode 2. The last two rows expect invalid times and mode 0 although the
    // control holds values for run 3.
    const QVector<Case> cases {
        { "a known run", ZDataSet::DataGroupRun, true, "Run A", QDateTime(), "Run A", start, stop, 2 },
        { "a known run without a name", ZDataSet::DataGroupRun, true, "", QDateTime(), "own", start, stop,
            2 },
        { "a start time of its own wins", ZDataSet::DataGroupRun, true, "Run A", ownStart, "Run A", ownStart,
            stop, 2 },
        { "an unknown run", ZDataSet::DataGroupRun, false, "Run A", QDateTime(), "own", QDateTime(),
            QDateTime(), 0 },
        { "not a run", ZDataSet::DataGroupNone, true, "Run A", QDateTime(), "own", QDateTime(), QDateTime(),
            0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunParameters parameters;
        TestMeasurement measurement(1000);
        ZDataSet* dataSet = measurement.AddDataSet(3, c.group);
        dataSet->SetNameDirect(QStringLiteral("own"));
        if (c.ownStartTime.isValid())
            dataSet->SetStartTime(c.ownStartTime);
        if (c.knownRun)
            parameters.mRuns.append(3);
        // The row id and values are entered even when the run is to be unknown. Membership in
        // mRuns alone makes the difference, whether the data set asks by run number or by row id.
        parameters.mRowIds.insert(3, dataSet->GetID());
        parameters.mValues[3] = {
            { BuiltInParameterIds[RunNameParameter], c.storedName },
            { BuiltInParameterIds[RunStartTimeParameter], start },
            { BuiltInParameterIds[RunStopTimeParameter], stop },
            { BuiltInParameterIds[RecordingModeParameter], 2 },
        };

        EXPECT_EQ(dataSet->GetName(), c.expectedName);
        EXPECT_EQ(dataSet->GetStartTime(), c.expectedStart);
        EXPECT_EQ(dataSet->GetStopTime(), c.expectedStop);
        EXPECT_EQ(dataSet->GetRecordingMode(), c.expectedMode);
        // The loop passes when nothing was read by run number; reads by row id log no option.
        for (const QString& option : qAsConst(parameters.mOptions))
            EXPECT_EQ(option, "NoFormat");
    }
}

TEST_F(ZDataSetNamingTest, FollowsOnlyItsOwnRunsNameParameter)
{
    RunParameters parameters;
    TestMeasurement measurement(1000);
    ZDataSet* dataSet = measurement.AddDataSet(3, ZDataSet::DataGroupRun);
    ZDataSet* otherRun = measurement.AddDataSet(4, ZDataSet::DataGroupRun);
    parameters.mRuns << 3 << 4;
    parameters.mRowIds.insert(3, dataSet->GetID());
    parameters.mRowIds.insert(4, otherRun->GetID());
    NamingListener listener;
    dataSet->NameChanged.AddHandler(ZTwoArgDelegate(&listener, &NamingListener::OnNameChanged));

    // Two changes of other parameters of run 3 and a name change of run 4 must all leave the
    // listener on data set 3 silent.
    parameters.Announce(3, BuiltInParameterIds[RecordingModeParameter], 1);
    parameters.Announce(3, BuiltInParameterIds[RunStartTimeParameter], QDateTime::currentDateTime());
    parameters.Announce(4, BuiltInParameterIds[RunNameParameter], QStringLiteral("Other"));
    EXPECT_TRUE(listener.mEvents.isEmpty()) << listener.mEvents.join(", ").toStdString();

    parameters.Announce(3, BuiltInParameterIds[RunNameParameter], QStringLiteral("Renamed"));
    // A single line shows that the change was passed on once; GetName then agrees because Announce
    // stored the value first.
    EXPECT_EQ(listener.mEvents, QStringList { "name Renamed" });
    EXPECT_EQ(dataSet->GetName(), "Renamed");
}
} // namespace
