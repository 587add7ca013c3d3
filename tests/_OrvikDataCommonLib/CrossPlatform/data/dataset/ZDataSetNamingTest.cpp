#include "tests/_OrvikDataCommonLib/CrossPlatform/data/association/TestMeasurement.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <gtest/gtest.h>

namespace {
using namespace ZData;

class RunParameters : public IDataParameterControl
{
public:
    RunParameters() { Register(this); }
    ~RunParameters() override { Register(nullptr); }
    bool HasRun(uint32_t runNumber) override { return mRuns.contains(runNumber); }
    int32_t SetValue(uint32_t number, const QUuid& parameterId, const QVariant& value) override
    {
        mCalls.append(QStringLiteral("%1 %2 %3").arg(number).arg(parameterId.toString(), value.toString()));
        return 0;
    }
    QList<uint32_t> mRuns;
    QStringList mCalls;
};

class NamingListener : public ZEventHandlerHost
{
public:
    void OnNameChanged(IDataInfo&, ZDataSetNameChangedEventArgs& args)
    {
        mEvents.append("name " + args.mName);
    }
    void OnRenamed(IDataMeasurement&, ZDataSetUndeletedEventArgs& args)
    {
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
        dataSet->SetNameDirect(QStringLiteral("A"));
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
        measurement.DataSetRenamed.RemoveHandler(ZTwoArgDelegate(&listener, &NamingListener::OnRenamed));
        measurement.DataSetUndeleted.RemoveHandler(ZTwoArgDelegate(&listener, &NamingListener::OnUndeleted));
    }
}
} // namespace
