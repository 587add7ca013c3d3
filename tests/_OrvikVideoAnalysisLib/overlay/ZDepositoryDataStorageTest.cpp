/*
 * Checks how a storage ties the points of a video overlay to a measurement in the repository:
 * sharing and deletion, undo, placing of points, units and the events it raises. A ZDepository
 * holds the storages, and destroying it destroys them; a measurement lives until its last storage
 * is gone. Explicit deletion differs from this, as it keeps the measurement for Undelete. The
 * tests change data through the storage or directly through its data set and then compare the
 * stored values with the recorded events.
 */
#include "tests/_OrvikVideoAnalysisLib/overlay/TrackingFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <limits>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {
// What a storage raises, in order.
class StorageRecorder : public ZEventHandlerHost
{
public:
    // Listens from construction on, so points added before the recorder is made leave no entry.
    // The four handlers write to one list, which lets a test check the order across different
    // events.
    explicit StorageRecorder(ZDepositoryDataStorage* storage)
    {
        storage->PointsAdded.AddHandler(ZOneArgDelegate(this, &StorageRecorder::Added));
        storage->PointsModified.AddHandler(ZOneArgDelegate(this, &StorageRecorder::Modified));
        storage->PointsDeleted.AddHandler(ZTwoArgDelegate(this, &StorageRecorder::Deleted));
        storage->DataReplaced.AddHandler(ZTwoArgDelegate(this, &StorageRecorder::Replaced));
    }
    // Notes just the number of points in the announcement, not their times or values; a test that
    // needs these attaches its own listener.
    void Added(const QMap<double, double>& points)
    {
        mEvents << QStringLiteral("added %1").arg(points.size());
    }
    void Modified(const QMap<double, double>& points)
    {
        mEvents << QStringLiteral("modified %1").arg(points.size());
    }
    void Deleted(unsigned int first, unsigned int last)
    {
        mEvents << QStringLiteral("deleted %1 %2").arg(first).arg(last);
    }
    void Replaced(unsigned int first, unsigned int last)
    {
        mEvents << QStringLiteral("replaced %1 %2").arg(first).arg(last);
    }
    QStringList mEvents;
};

#ifdef __linux__
// Counts the files made in a folder from construction until Count.
class FilesMade
{
public:
    // The non-blocking descriptor matters for Count, which reads until nothing is left and would
    // otherwise wait for the next file.
    explicit FilesMade(const QString& folder)
        : mDescriptor(inotify_init1(IN_NONBLOCK))
    {
        if (mDescriptor >= 0)
            inotify_add_watch(mDescriptor, QFile::encodeName(folder).constData(), IN_CREATE);
    }
    ~FilesMade()
    {
        if (mDescriptor >= 0)
            ::close(mDescriptor);
    }
    bool IsWatching() const { return mDescriptor >= 0; }
    // Reading takes the events out of the queue, so a second call counts just what was made since
    // the first. The loop ends when read returns -1 because nothing is waiting.
    int Count()
    {
        int made = 0;
        // The buffer is read through inotify_event pointers and therefore needs that type's
        // alignment.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t read = 0; (read = ::read(mDescriptor, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < read;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                made += (event->mask & IN_CREATE) ? 1 : 0;
                // Events vary in size: the fixed header is followed by len bytes of file name, and
                // both must be skipped to reach the next event in the buffer.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return made;
    }

private:
    int mDescriptor;
};
#endif

class DepositoryDataStorageTest : public TrackingFixture
{
protected:
    // Makes the kind of storage that places points by time. Its unit 1280 is what the unit test
    // expects the measurement to show.
    ZDepositoryDataStorage* AddVideoStorage(ZDepository& depository, uint32_t run = 4)
    {
        return depository.AddStorage(run, 1280, 6, QStringLiteral("X"), QStringLiteral("x"),
            QStringLiteral("x"), QStringLiteral("Ball"), nullptr, nullptr, true);
    }
};
} // namespace

TEST_F(DepositoryDataStorageTest, TheLastStorageOfAMeasurementDeletesItForGood)
{
    // Two depositories allow the two storages to be destroyed one after the other.
    auto first = std::make_unique<ZDepository>();
    auto second = std::make_unique<ZDepository>();
    ZDepositoryDataStorage* storage = AddVideoStorage(*first);
    ASSERT_TRUE(storage->IsBound());
    // A copy of the id is needed because the storage pointer is no longer valid once its
    // depository is reset.
    const QUuid id = storage->GetMeasurementId();
    // The second storage joins the existing measurement by its ids instead of making a new one,
    // which brings the reference count to 2.
    ZDepositoryDataStorage* other = second->AddStorageForExisting(id, storage->GetDataSetId(), nullptr);
    ASSERT_TRUE(other->IsBound());
    EXPECT_EQ(ZDepositoryDataStorage::CountReferences(id), 2);
    // One reference is left after this, so the measurement must survive; the reset of the second
    // depository takes the last one.
    first.reset();
    EXPECT_NE(mRepository->GetVideoAnalysisMeasurement(id), nullptr);
    second.reset();
    EXPECT_EQ(mRepository->GetVideoAnalysisMeasurement(id), nullptr);
    // Not kept for undo.
    EXPECT_EQ(mRepository->GetDeletedDataSource(id), nullptr);
    EXPECT_EQ(ZDepositoryDataStorage::CountReferences(id), 0);
}

TEST_F(DepositoryDataStorageTest, DeletingTheOnlyLiveStorageIsUndoneWithItsPoints)
{
    ZDepository depository;
    ZDepositoryDataStorage* storage = AddVideoStorage(depository);
    storage->AddPoint(0.1, 2.0);
    storage->AddPoint(0.2, 3.0);
    const QUuid id = storage->GetMeasurementId();
    // In contrast to destruction, Delete moves the measurement to the deleted sources, where
    // Undelete finds it with its points. In between the storage reports no points.
    storage->Delete();
    EXPECT_EQ(mRepository->GetVideoAnalysisMeasurement(id), nullptr);
    EXPECT_NE(mRepository->GetDeletedDataSource(id), nullptr);
    EXPECT_EQ(storage->GetCount(), 0u);
    storage->Undelete();
    ASSERT_NE(mRepository->GetVideoAnalysisMeasurement(id), nullptr);
    EXPECT_EQ(Values(storage), (QVector<double> { 2.0, 3.0 }));
    EXPECT_EQ(ZDepositoryDataStorage::CountLive(id), 1);
    // Still heard: a new point is announced.
    StorageRecorder recorder(storage);
    storage->AddPoint(0.3, 4.0);
    EXPECT_EQ(recorder.mEvents, QStringList { QStringLiteral("added 1") });
}

TEST_F(DepositoryDataStorageTest, UserEnteredDataAppendsAndVideoAnalysisPlacesByTime)
{
    ZDepository depository;
    ZDepositoryDataStorage* user
        = depository.AddStorage(ZDepositoryDataStorage::UserEnteredRun, 1280, 6, QStringLiteral("Location"),
            QStringLiteral("l"), QStringLiteral("l"), QStringLiteral("Video"), nullptr, nullptr, false);
    ZDepositoryDataStorage* video = AddVideoStorage(depository);
    ASSERT_TRUE(user->IsBound());
    ASSERT_TRUE(video->IsBound());
    EXPECT_EQ(mRepository->GetMeasurement(user->GetMeasurementId())->GetSourceType(), 1001);
    // Both storages get the same three points. The user-entered one ignores the times and appends,
    // numbering its rows 0, 1, 2. The video one puts 0.1 ahead of 0.2, and the second point at 0.2
    // replaces the value 1.0 with 3.0, which leaves two rows.
    for (ZDepositoryDataStorage* storage : { user, video }) {
        storage->AddPoint(0.2, 1.0);
        storage->AddPoint(0.1, 2.0);
        storage->AddPoint(0.2, 3.0);
    }
    EXPECT_EQ(Values(user), (QVector<double> { 1.0, 2.0, 3.0 }));
    EXPECT_EQ(Times(user), (QVector<double> { 0.0, 1.0, 2.0 }));
    EXPECT_EQ(Values(video), (QVector<double> { 2.0, 3.0 }));
    EXPECT_EQ(Times(video), (QVector<double> { 0.1, 0.2 }));
    user->AppendUserValue(5.0);
    // A value without a time has no place in a storage ordered by time, so the video storage drops
    // it and stays at two points.
    video->AppendUserValue(5.0);
    EXPECT_EQ(user->GetCount(), 4u);
    EXPECT_EQ(video->GetCount(), 2u);
    video->RemovePointAt(0.1);
    // No point has the time 0.7, so this removal must change nothing; the point at 0.2 is the one
    // that stays.
    video->RemovePointAt(0.7);
    EXPECT_EQ(Values(video), (QVector<double> { 3.0 }));
}

// The measurement's shown unit is the storage's, from the start and after a change of unit, so that
// its name and axis labels carry it.
TEST_F(DepositoryDataStorageTest, TheMeasurementShowsTheStoragesUnit)
{
    ZDepository depository;
    ZDepositoryDataStorage* storage = AddVideoStorage(depository);
    ZData::IDataSource* measurement = mRepository->GetVideoAnalysisMeasurement(storage->GetMeasurementId());
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(measurement->GetDefaultUnit(), 1280);
    EXPECT_EQ(measurement->GetUnitName(), ZHWResourceInfo::Instance().GetUnitName(1280));
    // Two empty names would be equal too, so the comparison above needs this check to mean
    // something.
    EXPECT_FALSE(measurement->GetUnitName().isEmpty());
    storage->SetUnit(1282);
    EXPECT_EQ(measurement->GetBaseUnit(), 1282);
    EXPECT_EQ(measurement->GetDefaultUnit(), 1282);
}

TEST_F(DepositoryDataStorageTest, ReplacingDataIsAnnouncedAsDeletionReplacementAndAddition)
{
    ZDepository depository;
    ZDepositoryDataStorage* storage = AddVideoStorage(depository);
    for (int i = 0; i < 4; ++i)
        storage->AddPoint(i * 0.1, i);
    StorageRecorder recorder(storage);
    storage->ReplaceData({ 0.0, 0.5 }, { 7.0, 8.0 });
    // Listeners hear the old rows 0 to 3 go before the new points arrive. The end of the replaced
    // range is 4294967295, the largest 32-bit unsigned value, not the last of the four old rows.
    EXPECT_EQ(recorder.mEvents,
        (QStringList { QStringLiteral("deleted 0 3"), QStringLiteral("replaced 0 4294967295"),
            QStringLiteral("added 2") }));
    EXPECT_EQ(Values(storage), (QVector<double> { 7.0, 8.0 }));

    // An edit of a value, as a table makes it: heard unless muted; appending is always heard.
    ZDataSet* dataSet = mRepository->GetVideoAnalysisMeasurement(storage->GetMeasurementId())
                            ->GetDataSet(storage->GetDataSetId());
    ASSERT_NE(dataSet, nullptr);
    recorder.mEvents.clear();
    // The edit goes through the data set, past the storage, which still has to notice it and raise
    // its own event.
    dataSet->SetValueAt(0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(9.0));
    EXPECT_EQ(recorder.mEvents, QStringList { QStringLiteral("modified 1") });
    recorder.mEvents.clear();
    storage->SetMuteModified(true);
    // NaN in place of a value is an edit as well and is muted like one.
    dataSet->SetValueAt(
        0, ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_TRUE(recorder.mEvents.isEmpty());
    storage->AddPoint(0.9, 1.0);
    EXPECT_EQ(recorder.mEvents, QStringList { QStringLiteral("added 1") });

    // A new colour of the data set's symbol is passed on.
    QColor heard;
    Listener<const QColor&> colours([&heard](const QColor& color) { heard = color; });
    storage->ColorChanged.AddHandler(colours.Delegate());
    ZDataSymbol symbol = dataSet->GetSymbol();
    // The colour is packed as alpha, red, green, blue, so 0xff112233 is an opaque (0x11, 0x22,
    // 0x33). The symbol here is a local copy and takes effect when it is set back on the data set.
    symbol.SetColor(0xff112233u);
    dataSet->SetSymbol(symbol);
    EXPECT_EQ(heard, QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(storage->GetColor(), QColor(0x11, 0x22, 0x33));
}

// An added row is announced with the rows it moved on, each with its own time and value, and none of
// the rows before it.
TEST_F(DepositoryDataStorageTest, AnAddedRowIsAnnouncedWithTheRowsFromItOn)
{
    ZDepository depository;
    ZDepositoryDataStorage* storage = AddVideoStorage(depository);
    for (int i = 0; i < 4; ++i)
        storage->AddPoint(i * 0.1, i);
    // Each announcement as "time=value" texts, the times to six digits as a table shows them.
    QList<QStringList> heard;
    Listener<const QMap<double, double>&> added([&heard](const QMap<double, double>& points) {
        QStringList rows;
        // A QMap runs in ascending order of its keys, so the rows come out by time. Six digits
        // also hide rounding: 3 * 0.1 is 0.30000000000000004 as a double and prints as 0.3.
        for (auto row = points.cbegin(); row != points.cend(); ++row)
            rows << QStringLiteral("%1=%2").arg(row.key(), 0, 'g', 6).arg(row.value());
        heard << rows;
    });
    storage->PointsAdded.AddHandler(added.Delegate());
    storage->AddPoint(0.15, 7.0);
    storage->AddPoint(0.9, 8.0);
    storage->AddPoint(-0.1, 9.0);
    // Stops the test if an announcement is missing, because the checks below index the list.
    ASSERT_EQ(heard.size(), 3);
    // 0.15 goes in between 0.1 and 0.2, so the rows moved on are 0.2 and 0.3. A point at the end
    // is announced alone, and one ahead of the first row brings the whole table with it.
    EXPECT_EQ(heard[0], (QStringList { "0.15=7", "0.2=2", "0.3=3" }));
    EXPECT_EQ(heard[1], (QStringList { "0.9=8" }));
    EXPECT_EQ(heard[2], (QStringList { "-0.1=9", "0=0", "0.1=1", "0.15=7", "0.2=2", "0.3=3", "0.9=8" }));
    EXPECT_EQ(Values(storage), (QVector<double> { 9.0, 0.0, 1.0, 7.0, 2.0, 3.0, 8.0 }));
}

TEST_F(DepositoryDataStorageTest, AnUnboundStorageDoesNothing)
{
    ZDepository depository;
    // Fresh random ids match no measurement, so the storage finds nothing to bind to. Its calls
    // must then do nothing, and its getters give fixed defaults.
    ZDepositoryDataStorage* storage
        = depository.AddStorageForExisting(QUuid::createUuid(), QUuid::createUuid(), nullptr);
    EXPECT_FALSE(storage->IsBound());
    storage->AddPoint(0.1, 1.0);
    EXPECT_EQ(storage->GetCount(), 0u);
    EXPECT_EQ(storage->GetColor(), QColor(Qt::white));
    EXPECT_EQ(storage->GetRunNumber(), ZDepositoryDataStorage::UserEnteredRun);
    // A copy for another run of an unbound storage binds nothing either.
    ZDepositoryDataStorage* copy = depository.AddStorageCopy(5, *storage);
    EXPECT_FALSE(copy->IsBound());
}

// A closed overlay deletes its measurements one by one; the time master must not rebuild its
// values (a new value file each time) after every one of them.
TEST_F(DepositoryDataStorageTest, DeletingManyMeasurementsRebuildsTheMastersOnce)
{
#ifdef __linux__
    constexpr int Storages = 12;
    auto depository = std::make_unique<ZDepository>();
    QList<QUuid> ids;
    for (int i = 0; i < Storages; ++i) {
        ZDepositoryDataStorage* storage = AddVideoStorage(*depository);
        ASSERT_TRUE(storage->IsBound());
        // The times shift by 0.01 from storage to storage, so storage 3 holds 0.03, 0.13, 0.23 and
        // so on, and the time master has values to combine from the different measurements.
        for (int point = 0; point < 5; ++point)
            storage->AddPoint(point * 0.1 + i * 0.01, point);
        ids << storage->GetMeasurementId();
    }
    // Watching starts after the points are stored, so the files made for them are not counted.
    FilesMade made(GetContentFolder(ContentData).absolutePath());
    // Without a descriptor Count would return 0 and the limit below would hold without anything
    // having been measured.
    ASSERT_TRUE(made.IsWatching());
    depository.reset();
    // Makes sure the measurements really went, since a low file count would also result if nothing
    // had been deleted.
    for (const QUuid& id : qAsConst(ids))
        EXPECT_EQ(mRepository->GetVideoAnalysisMeasurement(id), nullptr);
    // At most one new value file for each master, whatever the number of measurements.
    EXPECT_LE(made.Count(), 4);
#else
    GTEST_SKIP() << "counts created files through inotify";
#endif
}
