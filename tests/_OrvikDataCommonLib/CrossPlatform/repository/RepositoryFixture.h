/*
 * Gives repository tests a newly created ZDataRepository in SetUp and destroys it in TearDown, so
 * sources do not carry over from one test to the next. Helpers build measurements, add them to
 * that repository and return them for the test to act on. Small listeners turn events into text
 * lines or counts that can be compared afterwards. The sensor variant adds fake hardware for
 * sensor measurements to be bound to.
 */
#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/measurements/FakeSensorHardware.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QStringList>

#include <functional>

// Writes one line per repository event heard.
class RepositoryListener : public ZEventHandlerHost
{
public:
    // Events of all four kinds go into the one list, so a test can compare their order as well as
    // their content.
    void Listen(ZData::IRepository& repository)
    {
        repository.DataSourceAdded.AddHandler(ZTwoArgDelegate(this, &RepositoryListener::OnAdded));
        repository.DataSourceDeleted.AddHandler(ZTwoArgDelegate(this, &RepositoryListener::OnDeleted));
        repository.DataSourceUndeleted.AddHandler(ZTwoArgDelegate(this, &RepositoryListener::OnUndeleted));
        repository.RepositoryError.AddHandler(ZTwoArgDelegate(this, &RepositoryListener::OnError));
    }

    QStringList mLines;
    // Optional hook, run inside the added event after its line is written. Lines caused by what
    // the hook does therefore follow the "added" line; an empty function is skipped.
    std::function<void(ZData::IDataSource*)> mOnAdded;

private:
    void OnAdded(ZData::IRepository&, ZData::ZDataSourceEventArgs& args)
    {
        mLines << QStringLiteral("added %1").arg(args.mSource->GetLongName());
        if (mOnAdded)
            mOnAdded(args.mSource);
    }
    void OnDeleted(ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args)
    {
        // Both texts go in through one arg() call, so a name that itself contains "%2" is not
        // filled in by mistake. The name is read from the source, which must still be alive when
        // this notice is raised.
        mLines << QStringLiteral("deleted %1 %2")
                      .arg(args.mSource->GetLongName(),
                          args.mKeptForUndo ? QStringLiteral("kept") : QStringLiteral("gone"));
    }
    void OnUndeleted(ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs& args)
    {
        mLines << QStringLiteral("undeleted %1").arg(args.mSource->GetLongName());
    }
    void OnError(ZData::IRepository&, ZData::RepositoryErrorEventArgs& args)
    {
        mLines << QStringLiteral("error %1").arg(args.mCode);
    }
};

// Counts the data-changed notices of one data set.
class NoticeCounter : public ZEventHandlerHost
{
public:
    // Counting starts here: changes made to the data set before the counter was built are not
    // included.
    explicit NoticeCounter(ZDataSet& dataSet)
    {
        dataSet.DataChanged.AddHandler(ZTwoArgDelegate(this, &NoticeCounter::OnChanged));
    }
    int mCount = 0;

private:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs&) { ++mCount; }
};

// Notes its own destruction.
class WatchedMeasurement : public TestDataMeasurement
{
public:
    // The default id is created anew at each call, so measurements made without an id do not
    // collide.
    WatchedMeasurement(
        int32_t type, const QString& name, bool* destroyed = nullptr, const QUuid& euid = QUuid::createUuid())
        : TestDataMeasurement(type, euid)
        , mDestroyed(destroyed)
    {
        SetLongName(name);
    }
    // Only ever sets the flag to true, so the caller has to start it at false. The flag must
    // outlive the measurement, and locals of a test body are already gone when TearDown runs.
    ~WatchedMeasurement() override
    {
        if (mDestroyed)
            *mDestroyed = true;
    }

private:
    bool* mDestroyed;
};

// A repository of its own for each test, its value files in a private staging folder.
class RepositoryTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        // The staging folder is prepared before the repository exists, as its value files go
        // there.
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    WatchedMeasurement* Register(int32_t type, const QString& name, bool* destroyed = nullptr)
    {
        auto* source = new WatchedMeasurement(type, name, destroyed);
        mRepository->AddDataSource(source);
        return source;
    }

    ZDataRepository* mRepository = nullptr;
    // Not connected by SetUp; a test that wants the lines calls Listen itself, and events before
    // that call are not recorded.
    RepositoryListener mListener;
};

// A repository whose sensor measurements mirror stand-in hardware measurements.
class SensorRepositoryTest : public RepositoryTest
{
protected:
    // A mirror of the hardware measurement, bound and registered.
    ZSensorMeasurement* RegisterSensorOf(FakeSensorHardware::FakeMeasurement& hardware)
    {
        auto* sensor = new ZSensorMeasurement(hardware.mFacts.mId);
        // Bound before it is added, so handlers of the added event already meet a sensor with its
        // hardware attached.
        sensor->AttachHardwareMeasurement(hardware.Handle());
        mRepository->AddDataSource(sensor);
        return sensor;
    }

    // A run data set of the measurement, numbered and named after the run.
    static ZDataSet* AddRunDataSet(ZDataMeasurement& measurement, int32_t number)
    {
        QUuid id;
        IDataStorage* independent = nullptr;
        IDataStorage* dependent = nullptr;
        // Fills both storage pointers, which CreateDataSet then takes, so this call must come
        // first. The data set id is likewise filled in by CreateDataSet and used for the lookup.
        measurement.CreateStorages(ZDataSet::IndVarTime, 1, independent, dependent, 0.0, false);
        // The run id is new at each call, so two calls with the same number give two different
        // runs that share the name, such as "Run 1".
        measurement.CreateDataSet(id, 1, number, QUuid::createUuid(), QStringLiteral("Run %1").arg(number),
            ZDataSet::IndVarTime, false, independent, dependent, 0.0);
        return measurement.LookupDataSet(id);
    }

    // As a fixture member it lives until after TearDown, so the hardware still exists while the
    // repository is being destroyed.
    FakeSensorHardware mHardware;
};
