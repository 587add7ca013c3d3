#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordingFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/video/FakeVideoSensor.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "video/services/datasources/ZFileSet.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <QStringList>

#include <memory>

// Notes each file-set event of a movie source as "added", "deleted kept", "deleted for good" or
// "undeleted", with the run id.
class FileSetEventLog : public ZEventHandlerHost
{
public:
    explicit FileSetEventLog(ZData::IVideoFileDataSource& source)
    {
        source.FileSetAdded.AddHandler(ZTwoArgDelegate(this, &FileSetEventLog::OnAdded));
        source.FileSetDeleted.AddHandler(ZTwoArgDelegate(this, &FileSetEventLog::OnDeleted));
        source.FileSetUndeleted.AddHandler(ZTwoArgDelegate(this, &FileSetEventLog::OnUndeleted));
    }
    void OnAdded(ZData::IVideoDataSource&, ZData::ZDataSetAddedEventArgs& args)
    {
        Note(QStringLiteral("added"), args.mDataSetID, args.mDataSet);
    }
    void OnDeleted(ZData::IVideoDataSource&, ZData::ZDataSetDeletedEventArgs& args)
    {
        Note(args.mRecoverable ? QStringLiteral("deleted kept") : QStringLiteral("deleted for good"),
            args.mDataSetID, args.mDataInfo);
    }
    void OnUndeleted(ZData::IVideoDataSource&, ZData::ZDataSetUndeletedEventArgs& args)
    {
        Note(QStringLiteral("undeleted"), args.mDataSetID, args.mDataSet);
    }

    QStringList mEvents;
    QList<QUuid> mRunIds;
    QList<ZData::IDataInfo*> mSets;

private:
    void Note(const QString& what, const QUuid& runId, ZData::IDataInfo* set)
    {
        mEvents << what;
        mRunIds << runId;
        mSets << set;
    }
};

// A repository on the test clock with a private staging folder and one camera on the hub: its
// movie source is made as the repository hears of the camera's measurement.
class VideoSourceTest : public RecordingTest
{
protected:
    void SetUp() override
    {
        RecordingTest::SetUp();
        mCamera = std::make_unique<FakeVideoSensor>();
    }
    void TearDown() override
    {
        RecordingTest::TearDown();
        mCamera.reset();
    }

    // The hub announces the camera's measurement; the source the repository made for it (a
    // snapshot source for a snapshot camera).
    template <class Source = ZVideoDataSource> Source* AnnounceCamera()
    {
        FakeSensorHardware::FakeVideoSensor& handle = mHardware.AddVideoSensor();
        mMeasurement = &mHardware.AddVideoMeasurement(handle, mCamera->mSnapshots);
        mMeasurement->mFacts.mName = QStringLiteral("Cam");
        mMeasurement->mFacts.mSensor = mCamera.get();
        mRepository->OnVideoMeasurementAdded(mMeasurement->Handle());
        return dynamic_cast<Source*>(mRepository->GetDataSource(mMeasurement->mFacts.mId));
    }

    void BeginRun(uint32_t runNumber, int32_t mode)
    {
        StartSampling();
        mRepository->BeginTimedCollection(
            1, int32_t(runNumber), QStringLiteral("Run %1").arg(runNumber), mode, 0.0, false, NoStop);
    }
    // The movie the camera records, as a small placeholder file.
    void WriteMovie() { WriteFile(mCamera->mCaptureFile, QByteArrayLiteral("movie")); }
    // A run recorded in that mode, with its movie on disk when the camera was told to record one.
    void RecordRun(uint32_t runNumber, int32_t mode = ZVideoSourceBase::ContinuousMode)
    {
        mCamera->mCaptureFile.clear();
        BeginRun(runNumber, mode);
        if (!mCamera->mCaptureFile.isEmpty())
            WriteMovie();
        PollFor(100);
        mRepository->FinishTimedCollection();
    }

    QString VideosFolder() const { return mStaging.path() + QStringLiteral("/videos"); }
    QString VideoFile(const QString& name) const { return VideosFolder() + QLatin1Char('/') + name; }

    // The repository's section as the experiment file holds it.
    QByteArray SaveSection()
    {
        QDomDocument document;
        QDomElement section = document.createElement(QStringLiteral("DataRepository"));
        document.appendChild(section);
        mRepository->Save(section);
        return document.toByteArray();
    }

    std::unique_ptr<FakeVideoSensor> mCamera;
    FakeSensorHardware::FakeVideoMeasurement* mMeasurement = nullptr;
};
