#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/MeasurementFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
class ZDataMeasurementTest : public MeasurementTest
{
public:
    // A data set that is not in the measurement yet, with the id given.
    ZDataSet* MakeDataSet(
        TestDataMeasurement& measurement, const QUuid& id, int32_t number, const QString& name)
    {
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        measurement.CreateStoragesForType(ZDataSet::IndVarTime, independent, dependent, 0.0, false);
        auto* dataSet = new ZDataSet(id, static_cast<uint32_t>(number), 1, false, ZDataSet::IndVarTime,
            independent, dependent, &measurement);
        mLog.Watch(*dataSet, name);
        return dataSet;
    }
    // A look-up by id finds what the listing holds under that id, and nothing for an id it lacks.
    static void ExpectLookupsMatchListing(TestDataMeasurement& measurement, const QVector<QUuid>& ids)
    {
        QList<ZDataSet*> listed;
        measurement.GetDataSets(listed, ZData::IDataMeasurement::SelectAll);
        for (const QUuid& id : ids) {
            const auto found = std::find_if(
                listed.begin(), listed.end(), [&](const ZDataSet* d) { return d->GetID() == id; });
            EXPECT_EQ(measurement.LookupDataSet(id), found == listed.end() ? nullptr : *found);
        }
        for (ZDataSet* dataSet : listed)
            EXPECT_EQ(measurement.LookupDataSet(dataSet->GetID()), dataSet);
    }
};

TEST_F(ZDataMeasurementTest, NoticesAreRaisedAtOnceOrHeldMergedAndWithdrawnUntilTheFlush)
{
    struct Case
    {
        const char* name;
        bool deferred;
        std::function<void(ZDataMeasurementTest&, TestDataMeasurement&, const QUuid& a)> change;
        QStringList beforeFlush;
        QStringList afterFlush;
        int32_t liveAfter;
    };
    const Case cases[] = {
        { "deleted for undo, then undeleted", false,
            [](ZDataMeasurementTest&, TestDataMeasurement& m, const QUuid& a) {
                m.RemoveDataSet(a, true);
                m.RestoreDataSet(a);
            },
            { "deleted a kept", "undeleted a" }, {}, 1 },
        { "deferred: deleted for undo, undeleted before the flush", true,
            [](ZDataMeasurementTest&, TestDataMeasurement& m, const QUuid& a) {
                m.RemoveDataSet(a, true);
                m.RestoreDataSet(a);
            },
            {}, {}, 1 },
        { "deferred: the same data set added twice", true,
            [](ZDataMeasurementTest& t, TestDataMeasurement& m, const QUuid&) {
                ZDataSet* b = t.Add(m, "b", 2);
                m.InsertDataSet(b);
            },
            {}, { "added b" }, 2 },
        { "deferred: deleted for good", true,
            [](ZDataMeasurementTest&, TestDataMeasurement& m, const QUuid& a) { m.RemoveDataSet(a, false); },
            {}, { "deleted a gone", "destroyed a" }, 0 },
        { "deferred: deleted for undo, then for good", true,
            [](ZDataMeasurementTest&, TestDataMeasurement& m, const QUuid& a) {
                m.RemoveDataSet(a, true);
                m.RemoveDataSet(a, false);
            },
            {}, { "deleted a gone", "destroyed a" }, 0 },
        { "deferred: replaced by a data set with its id", true,
            [](ZDataMeasurementTest& t, TestDataMeasurement& m, const QUuid& a) {
                m.InsertDataSet(t.MakeDataSet(m, a, 1, "a2"));
            },
            {}, { "deleted a gone", "destroyed a", "added a2" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto measurement = std::make_unique<TestDataMeasurement>();
        const QUuid a = Add(*measurement, "a", 1)->GetID();
        mLog.Listen(*measurement);
        if (c.deferred)
            measurement->BeginDeferredEvents();
        const QUuid other = QUuid::createUuid();
        // Looked up before the change: what a look-up keeps must not outlive it.
        EXPECT_NE(measurement->LookupDataSet(a), nullptr);
        EXPECT_EQ(measurement->LookupDataSet(other), nullptr);
        c.change(*this, *measurement, a);
        EXPECT_EQ(mLog.Take(), c.beforeFlush);
        ExpectLookupsMatchListing(*measurement, { a, other });
        measurement->EndDeferredEvents();
        EXPECT_EQ(mLog.Take(), c.afterFlush);
        ExpectLookupsMatchListing(*measurement, { a, other });
        EXPECT_EQ(measurement->CountDataSets(ZData::IDataMeasurement::SelectAll), c.liveAfter);
        EXPECT_EQ(measurement->CountPendingEvents(), 0);
        measurement.reset();
        mLog.Take();
    }
}

TEST_F(ZDataMeasurementTest, ListingsSelectByFlagsInGroupAndNumberOrder)
{
    TestDataMeasurement measurement;
    const QUuid r5 = Add(measurement, "r5", 5)->GetID();
    const QUuid r1 = Add(measurement, "r1", 1)->GetID();
    const QUuid previewRun = Add(measurement, "p-4", -4)->GetID();
    const QUuid r2 = Add(measurement, "r2", 2)->GetID();
    // The preview data set counts as no recorded run, whatever its number.
    const QUuid preview = Add(measurement, "preview", 9, 1, AutoRunDataSetId)->GetID();
    const QUuid scope = Add(measurement, "scope", 1, ZDataMeasurement::DataGroupScopeSnapshot)->GetID();
    const QUuid numbered = Add(measurement, "numbered", 3, ZDataMeasurement::DataGroupNumbered)->GetID();

    struct Case
    {
        int32_t flags;
        QList<QUuid> ids;
        QList<QUuid> runIds;
        int32_t count;
        QVector<int32_t> runNumbers;
    };
    const Case cases[] = {
        { 1, { previewRun, r1, r2, r5, scope, numbered }, { previewRun, r1, r2, r5 }, 6, { -4, 1, 2, 5 } },
        { 8, { preview }, { preview }, 1, { 9 } },
        { 13, { previewRun, r1, r2, r5, preview, scope, numbered }, { previewRun, r1, r2, r5, preview }, 7,
            { -4, 1, 2, 5, 9 } },
        { 1 | 0x1000, { previewRun, r1, r2, r5, scope, numbered }, { r1, r2, r5 }, 6, { 1, 2, 5 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        QList<QUuid> ids;
        measurement.GetDataSetIds(ids, c.flags);
        EXPECT_EQ(ids, c.ids);
        QList<ZDataSet*> dataSets;
        measurement.GetDataSets(dataSets, c.flags);
        QList<QUuid> dataSetIds;
        for (ZDataSet* dataSet : dataSets)
            dataSetIds.append(dataSet->GetID());
        EXPECT_EQ(dataSetIds, c.ids);
        measurement.GetDataSetIdsOfGroup(ids, 1, c.flags);
        EXPECT_EQ(ids, c.runIds);
        EXPECT_EQ(measurement.CountDataSets(c.flags), c.count);
        QVector<int32_t> runNumbers;
        measurement.CollectRunNumbers(runNumbers, c.flags);
        std::sort(runNumbers.begin(), runNumbers.end());
        EXPECT_EQ(runNumbers, c.runNumbers);
    }
    EXPECT_EQ(measurement.GetLastDataSetId(1), r5);
    EXPECT_EQ(measurement.GetLastDataSetId(ZDataMeasurement::DataGroupFFTSnapshot), QUuid());

    // A list given in advance only gains the numbers it lacks.
    QVector<int32_t> runNumbers { 2, 7 };
    measurement.CollectRunNumbers(runNumbers, 1 | 0x1000);
    std::sort(runNumbers.begin(), runNumbers.end());
    EXPECT_EQ(runNumbers, (QVector<int32_t> { 1, 2, 5, 7 }));
}

// Of two data sets with one group and number the listings keep the one later in id order.
TEST_F(ZDataMeasurementTest, ListingsKeepOneDataSetOfAGroupAndNumber)
{
    const QUuid low(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    const QUuid high(QStringLiteral("{00000000-0000-0000-0000-000000000002}"));
    const QUuid other(QStringLiteral("{00000000-0000-0000-0000-000000000003}"));
    for (const bool highFirst : { false, true }) {
        SCOPED_TRACE(highFirst);
        TestDataMeasurement measurement;
        Add(measurement, "a", 4, 1, highFirst ? high : low);
        Add(measurement, "b", 4, 1, highFirst ? low : high);
        Add(measurement, "c", 2, 1, other);
        QList<QUuid> ids;
        measurement.GetDataSetIds(ids, 1);
        EXPECT_EQ(ids, (QList<QUuid> { other, high }));
        QList<ZDataSet*> dataSets;
        measurement.GetDataSets(dataSets, 1);
        ASSERT_EQ(dataSets.size(), 2);
        EXPECT_EQ(dataSets[0]->GetID(), other);
        EXPECT_EQ(dataSets[1]->GetID(), high);
        EXPECT_EQ(measurement.GetLastDataSetId(1), high);
    }
}

TEST_F(ZDataMeasurementTest, AMeasurementWithoutDataSetsListsNothing)
{
    TestDataMeasurement measurement;
    QList<QUuid> ids { QUuid::createUuid() };
    measurement.GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_FALSE(measurement.HasData());
    EXPECT_EQ(measurement.CountDataSets(ZData::IDataMeasurement::SelectAll), 0);
    EXPECT_EQ(measurement.GetLastDataSetId(1), QUuid());
    EXPECT_EQ(measurement.GetDataSet(QUuid()), nullptr);
    EXPECT_EQ(measurement.CreateDataSetAdapter(QUuid::createUuid()), nullptr);
}

TEST_F(ZDataMeasurementTest, InsertingOntoALiveIdAnnouncesAndDestroysTheOldDataSet)
{
    TestDataMeasurement measurement;
    const QUuid id = Add(measurement, "a", 1)->GetID();
    measurement.ResumeCollection(id, 1);
    ASSERT_NE(measurement.GetCollectionDataSet(), nullptr);
    mLog.Listen(measurement);

    ZDataSet* replacement = MakeDataSet(measurement, id, 1, "b");
    measurement.InsertDataSet(replacement);

    EXPECT_EQ(mLog.Take(), (QStringList { "deleted a gone", "destroyed a", "added b" }));
    EXPECT_EQ(measurement.GetDataSet(id), replacement);
    EXPECT_EQ(measurement.GetCollectionDataSet(), nullptr);
    // Inserting the data set that is there already only announces it again.
    measurement.InsertDataSet(replacement);
    EXPECT_EQ(mLog.Take(), QStringList { "added b" });
}

TEST_F(ZDataMeasurementTest, RestoringOntoALiveIdKeepsTheDeletedDataSetAndRaisesNothing)
{
    for (bool deferred : { false, true }) {
        SCOPED_TRACE(deferred);
        auto measurement = std::make_unique<TestDataMeasurement>();
        const QUuid id = Add(*measurement, "a", 1)->GetID();
        mLog.Listen(*measurement);
        if (deferred)
            measurement->BeginDeferredEvents();
        measurement->RemoveDataSet(id, true);
        // A new run that begins with the old run's row id.
        ZDataSet* newer = MakeDataSet(*measurement, id, 1, "b");
        measurement->InsertDataSet(newer);
        mLog.Take();

        measurement->RestoreDataSet(id);
        EXPECT_EQ(mLog.Take(), QStringList());
        EXPECT_EQ(measurement->GetDataSet(id), newer);
        ASSERT_NE(measurement->GetDeletedDataSet(id), nullptr);
        EXPECT_NE(measurement->GetDeletedDataSet(id), newer);

        measurement->EndDeferredEvents();
        mLog.Take();
        measurement.reset();
        EXPECT_EQ(
            mLog.Take(), (QStringList { "deleted a gone", "destroyed a", "deleted b gone", "destroyed b" }));
    }
}

TEST_F(ZDataMeasurementTest, DeletingTheCollectionDataSetClearsIt)
{
    TestDataMeasurement measurement;
    const QUuid id = Add(measurement, "a", 1)->GetID();
    measurement.ResumeCollection(id, 2);
    EXPECT_EQ(measurement.GetCollectionMode(), 2);
    measurement.DeleteDataSet(id, true);
    EXPECT_EQ(measurement.GetCollectionDataSet(), nullptr);
    EXPECT_EQ(measurement.FindDeletedDataSet(1, 1), measurement.GetDeletedDataSet(id));
    measurement.UndeleteDataSet(id);
    EXPECT_EQ(measurement.CountDeletedDataSets(), 0);
    EXPECT_NE(measurement.LookupDataSet(id), nullptr);
    measurement.EndCollection();
    EXPECT_EQ(measurement.GetCollectionMode(), 0);
}

TEST_F(ZDataMeasurementTest, CrossRunAndNumberedDataSetsAreMadeOnce)
{
    TestDataMeasurement measurement;
    mLog.Listen(measurement);
    measurement.CreateCrossRunDataSets();
    measurement.CreateCrossRunDataSets();
    QList<ZDataSet*> dataSets;
    measurement.GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(dataSets.size(), 2);
    EXPECT_EQ(dataSets[0]->GetDataGroup(), 14);
    EXPECT_EQ(dataSets[0]->GetDataGroupNumber(), 10000000u);
    EXPECT_EQ(dataSets[0]->GetName(), "!CrossRun!");
    EXPECT_EQ(dataSets[1]->GetDataGroup(), 15);
    EXPECT_EQ(dataSets[1]->GetDataGroupNumber(), 10000001u);
    EXPECT_EQ(dataSets[1]->GetName(), "!CrossRunStandardDeviation!");
    // The standard deviation comes in without a notice of its own.
    EXPECT_EQ(mLog.Take(), QStringList { "added ?" });

    struct Case
    {
        QString pattern;
        QString name;
    };
    for (const Case& c : { Case { "Snap %1", "Snap 3" }, Case { "Snap", "Snap" }, Case { "%1%1", "33" } }) {
        QUuid id;
        measurement.CreateNumberedDataSet(id, c.pattern, 3, ZDataSet::IndVarTime);
        ASSERT_FALSE(id.isNull());
        ZDataSet* dataSet = measurement.GetDataSet(id);
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(dataSet->GetName(), c.name);
        EXPECT_EQ(dataSet->GetDataGroup(), ZDataMeasurement::DataGroupNumbered);
    }
}

TEST_F(ZDataMeasurementTest, SnapshotNumbersCountPerSourceDataSetAndKind)
{
    TestDataMeasurement measurement;
    EXPECT_EQ(measurement.GetNextSnapshotNumber(1, 2, 9), 1);
    EXPECT_EQ(measurement.GetNextSnapshotNumber(1, 2, 9), 2);
    EXPECT_EQ(measurement.GetNextSnapshotNumber(1, 2, 8), 1);
    EXPECT_EQ(measurement.GetNextSnapshotNumber(1, 3, 9), 1);
    EXPECT_EQ(measurement.GetNextSnapshotNumber(1, 2, 7), 1);
    EXPECT_EQ(measurement.GetNextSnapshotNumber(1, 2, 7), 1);
    EXPECT_EQ(measurement.GetNextSnapshotNumber(1, 2, 9), 3);
}
} // namespace
