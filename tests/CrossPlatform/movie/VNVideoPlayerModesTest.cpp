/*
 * Exercises how a VNVideoPlayer lists file sets, picks runs, moves between analysis and
 * synchronisation, and keeps its overlays by id. A probe subclass opens protected members, so a
 * test can plant a scripted player or a still picture and then call the display directly. The
 * fixture puts a new display into a graphics scene before a test and deletes it before the base
 * fixture is torn down. Answers to dialogs are queued on a scripted asker ahead of the call that
 * needs them.
 */
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "CrossPlatform/movie/ChooseVideoRunDialog.h"
#include "CrossPlatform/movie/VNVideoAnalysisApplicationServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/ui/ZUserAskerScope.h"
#include "tests/CrossPlatform/movie/MovieTestTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/video/TestMovieWriter.h"
#include "tests/support/video/player/ScriptedVideoPlayer.h"
#include "video/services/ZSnapshot.h"
#include "video/services/datasources/IVideoFileDataSource.h"
#include "video/services/datasources/ZFileSet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace OrvikVideo;

namespace {

class ModesProbe : public VNVideoPlayer
{
public:
    using VNVideoPlayer::mAnalysedFileSets;
    using VNVideoPlayer::mCurrentFileSetID;
    using VNVideoPlayer::mPlayer;
    using VNVideoPlayer::mSnapshotImage;
    using VNVideoPlayer::UpdateAvailableFileSets;
    using VNVideoPlayer::VNVideoPlayer;
};

// Movies of runs, in the order the test gives them (one of them may belong to no run).
class ListedVideoSource : public ZData::IVideoFileDataSource
{
public:
    // The list owns the set and the returned pointer is borrowed. It stays valid when later calls
    // grow the vector, because the vector moves the unique_ptr handles and not the sets
    // themselves.
    ZFileSet* Add(const QUuid& runId, int32_t runNumber)
    {
        mSets.push_back(std::make_unique<ZFileSet>(runId, runNumber, ZFileSet::DataGroupRun, true, this));
        return mSets.back().get();
    }
    void SetMeasurementName(const QString&) override { }
    // Appends in the order of Add without clearing the caller's list, and passes on sets whose run
    // is unknown too. Leaving those out is the display's task.
    void GetAllDataSets(QList<ZData::IDataInfo*>& sets) override
    {
        for (const auto& set : mSets)
            sets.append(set.get());
    }
    Korvel::IVideoSensor* GetVideoSensor() const override { return nullptr; }
    Korvel::IVideoMeasurement* GetVideoMeasurement() const override { return nullptr; }
    ZData::IVideoFileDataSource* AsVideoFileDataSource() override { return this; }
    ZData::IVideoSnapshotDataSource* AsVideoSnapshotDataSource() override { return nullptr; }
    ZData::IDataSource* GetVideoDataSourceInterface() override { return nullptr; }
    void CreateFileSet(const QUuid&, int32_t) override { }
    void DeleteFileSet(const QUuid&, bool) override { }
    void UndeleteFileSet(const QUuid&) override { }
    bool GetFileSourceFlag() const override { return false; }
    bool GetFileName(const QUuid&, QString&) override { return false; }
    ZFileSet* GetFileSet(const QUuid& runId) override
    {
        for (const auto& set : mSets)
            if (set->GetID() == runId)
                return set.get();
        return nullptr;
    }
    int32_t GetFileSetCount() const override { return int32_t(mSets.size()); }

    std::vector<std::unique_ptr<ZFileSet>> mSets;
};

class VNVideoPlayerModesTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the display would be built on a half-made fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(LoadEnglishMovieTexts());
        mDisplay = new ModesProbe(nullptr, VNVideoPlayer::VideoAnalysisDisplay);
        mScene.addItem(mDisplay);
        mDisplay->resize(640, 520);
    }
    void TearDown() override
    {
        // Deleting a graphics item also takes it out of its scene, so mScene does not delete it a
        // second time. If SetUp stopped early, the pointer is still null and the delete does
        // nothing.
        delete mDisplay;
        mDisplay = nullptr;
        RecordingControllerFixture::TearDown();
        // The book is reset through a static call, so it outlasts a single fixture. Tests address
        // the first run they create as number 1, which needs a count that starts afresh.
        ZNumberedObjectID::ResetNumberBook();
    }
    // A scripted player, opened on a movie, wired to the display.
    ScriptedVideoPlayer* GiveScriptedPlayer()
    {
        auto* player = new ScriptedVideoPlayer(mDisplay->GetPage(1));
        player->SlotSetPlaybackSource(QStringLiteral("scripted.avi"));
        // Has to be in place before CreatePlayer, which connects the player it finds here. The
        // layout test depends on that connection when it reads the display's commands back from
        // mCalls.
        mDisplay->mPlayer = player;
        mDisplay->CreatePlayer(mDisplay->GetPage(1));
        return player;
    }
    // The display in image mode over a still picture of that size, the picture's id shown.
    void ShowStillImage(const QUuid& id, QSize size = QSize(640, 480))
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        mDisplay->mSnapshotImage = new ZSnapshot(picture);
        mDisplay->SetDisplayMode(VNVideoPlayer::DisplayModeImage);
        mDisplay->mCurrentFileSetID = id;
    }
    static ZNumberedObjectID Run(int number) { return ZNumberedObjectID(number, RunNamespaceName); }

    QGraphicsScene mScene;
    ModesProbe* mDisplay = nullptr;
};

// Three sets are added, but the middle one has a random id that matches no run, so the display
// lists two. Entry 0 is source set 0 and entry 1 is source set 2; using the entry's index directly
// on the source would pick the unlisted set for entry 1.
TEST_F(VNVideoPlayerModesTest, FileSetsOfNoRunAreNotListedAndEntriesMapToTheirOwnSets)
{
    mControl->CreateEmptyRun();
    mControl->CreateEmptyRun();
    ListedVideoSource source;
    source.Add(mControl->GetRunUid(Run(1)), 1);
    source.Add(QUuid::createUuid(), 0);
    ZFileSet* third = source.Add(mControl->GetRunUid(Run(2)), 2);
    GiveScriptedPlayer();
    mDisplay->SetVideoDataSource(&source);
    mDisplay->GetPlayer()->SetFileSetID(third->GetID());
    mDisplay->UpdateAvailableFileSets();

    EXPECT_EQ(mDisplay->AvailableFileSets(),
        QStringList({ mControl->GetRunName(Run(1)), mControl->GetRunName(Run(2)) }));
    // The shown set is the second entry, not the third set counted with the unlisted one.
    EXPECT_EQ(mDisplay->CurrentFileSetIndex(), 1);

    mDisplay->ChooseAvailableFileSet(0);
    EXPECT_EQ(mDisplay->GetPlayer()->GetFileSetID(), source.mSets[0]->GetID());
    mDisplay->ChooseAvailableFileSet(1);
    EXPECT_EQ(mDisplay->GetPlayer()->GetFileSetID(), third->GetID());
    EXPECT_EQ(mDisplay->GetPlayer()->GetRunNumber(), 2);
    // Replay off: the offset is the shown file set's.
    third->SetSyncOffset(1.5);
    EXPECT_DOUBLE_EQ(mDisplay->ComputeSyncOffset(), 1.5);
    // Index 2 would be in range for the three sets of the source but lies past the two listed
    // entries. The call must leave the shown set as it was.
    mDisplay->ChooseAvailableFileSet(2);
    EXPECT_EQ(mDisplay->GetPlayer()->GetFileSetID(), third->GetID());

    // Detaches the display while the source still exists, since the source is a local that is
    // destroyed before TearDown deletes the display.
    mDisplay->SetVideoDataSource(nullptr);
    EXPECT_TRUE(mDisplay->AvailableFileSets().isEmpty());
    EXPECT_EQ(mDisplay->CurrentFileSetIndex(), -1);
}

TEST_F(VNVideoPlayerModesTest, WithoutRunsAnAnalysisAsksForANewRunAndShowsNoDialog)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    ScriptedVideoPlayer* player = GiveScriptedPlayer();
    ASSERT_TRUE(mControl->GetRuns().isEmpty());

    EXPECT_EQ(mDisplay->ChooseRunForAnalysis(player), ChooseVideoRunDialog::NewRun);
    EXPECT_EQ(mDisplay->ChooseRunForAnalysis(nullptr), 0);
    EXPECT_TRUE(asker.Requests().isEmpty());
    // Replay off: the offset is the file set's alone (none for a plain movie).
    EXPECT_DOUBLE_EQ(mDisplay->ComputeSyncOffset(), 0.0);
}

// Traces the results of ChooseRunForAnalysis: 0 for a still picture, together with an error
// message, -1 when the dialog is cancelled, and the run number when a row is accepted, so row 0
// gives run 1.
TEST_F(VNVideoPlayerModesTest, ASingleFrameCannotBeAnalysedAndACancelledChoiceSaysSo)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    ScriptedVideoPlayer* player = GiveScriptedPlayer();
    asker.Answer(QStringLiteral("VideoError"), ZAskButton::Ok);
    ZSnapshot still(QImage(QSize(64, 48), QImage::Format_RGB32));
    EXPECT_EQ(mDisplay->ChooseRunForAnalysis(&still), 0);
    EXPECT_EQ(asker.RequestsOf(QStringLiteral("VideoError")).size(), 1);

    mControl->CreateEmptyRun();
    asker.AnswerDialog(
        QStringLiteral("ChooseVideoRunDialog"), [](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_EQ(mDisplay->ChooseRunForAnalysis(player), -1);
    asker.AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [](QDialog& shown) {
        static_cast<ChooseVideoRunDialog&>(shown).GetRunList()->setCurrentRow(0);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(mDisplay->ChooseRunForAnalysis(player), 1);
}

TEST_F(VNVideoPlayerModesTest, AMovieOfTheOnlyRunIsFiledWithoutAskingOtherwiseTheDialogDecides)
{
    ScriptedAsker asker;
    ZUserAskerScope scope(asker);
    mControl->CreateEmptyRun();
    ListedVideoSource source;
    ZFileSet* only = source.Add(mControl->GetRunUid(Run(1)), 1);
    GiveScriptedPlayer();
    mDisplay->SetVideoDataSource(&source);
    mDisplay->GetPlayer()->SetFileSetID(only->GetID());
    mDisplay->ShowPage(1, false);
    EXPECT_EQ(mDisplay->ChooseRunForVideo(QStringLiteral("clip.avi"), &source), 1);
    EXPECT_TRUE(asker.Requests().isEmpty());

    mControl->CreateEmptyRun();
    struct Case
    {
        int mResult;
        int mRow;
        int mChosen;
    };
    // Both cases select row 1, which is run 2, so the dialog's result alone makes the difference:
    // accepted gives 2, rejected gives 0. ChooseRunForAnalysis reports a cancelled dialog as -1
    // instead.
    for (const Case& c : { Case { QDialog::Accepted, 1, 2 }, Case { QDialog::Rejected, 1, 0 } }) {
        SCOPED_TRACE(c.mResult);
        asker.AnswerDialog(QStringLiteral("ChooseVideoRunDialog"), [c](QDialog& shown) {
            static_cast<ChooseVideoRunDialog&>(shown).GetRunList()->setCurrentRow(c.mRow);
            return c.mResult;
        });
        EXPECT_EQ(mDisplay->ChooseRunForVideo(QStringLiteral("clip.avi"), &source), c.mChosen);
    }
    mDisplay->SetVideoDataSource(nullptr);
}

// Follows one overlay through its states: UserInteraction while analysed, Inactive during
// synchronisation, UserInteraction again, and Off once hidden. Leaving analysis by synchronising
// or by hiding keeps the wish to return, which WillReenterAnalysis reports.
TEST_F(VNVideoPlayerModesTest, AnalysisIsEnteredOnceAndComesBackAfterSynchronisation)
{
    const QUuid id = QUuid::createUuid();
    ShowStillImage(id);
    // Set up before the first attempt, so it also proves that a refused entry requests no rebuild.
    // Later it counts 1 after two entries, because the second finds the display already analysing.
    QSignalSpy rebuilds(mDisplay, &VNVideoPlayer::RebuildRequest);
    mDisplay->EnterAnalysisMode();
    EXPECT_FALSE(mDisplay->IsInAnalysisMode()) << "no overlay to analyse";
    EXPECT_EQ(rebuilds.size(), 0);

    IVideoOverlay* overlay
        = mDisplay->CreateAnalysisOverlay(id, mDisplay, mDisplay->mSnapshotImage, nullptr, true);
    ASSERT_NE(overlay, nullptr);
    mDisplay->EnterAnalysisMode();
    mDisplay->EnterAnalysisMode();
    EXPECT_TRUE(mDisplay->IsInAnalysisMode());
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::UserInteraction);
    EXPECT_EQ(rebuilds.size(), 1);
    // The overlay's panel object is bound while the display analyses, and offered with its objects.
    VNVideoAnalysisApplicationServices* services = VNVideoAnalysisApplicationServices::Instance();
    QObject* adapter = services->FindOverlayPropertyAdapter(overlay);
    ASSERT_NE(adapter, nullptr);
    QList<QPair<QObject*, bool>> objects;
    mDisplay->GetPropertyObjects(objects);
    EXPECT_TRUE(objects.contains(qMakePair(adapter, true)));

    mDisplay->EnterSyncMode();
    EXPECT_TRUE(mDisplay->IsInSyncMode());
    EXPECT_FALSE(mDisplay->IsInAnalysisMode());
    EXPECT_TRUE(mDisplay->WillReenterAnalysis());
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::Inactive);
    EXPECT_TRUE(mControl->IsMovieTimeSync());
    EXPECT_EQ(services->FindOverlayPropertyAdapter(overlay), nullptr);

    mDisplay->EnterAnalysisMode();
    EXPECT_FALSE(mDisplay->IsInSyncMode());
    EXPECT_FALSE(mControl->IsMovieTimeSync());
    EXPECT_TRUE(mDisplay->IsInAnalysisMode());
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::UserInteraction);
    // The lookup gives null while the overlay is not being analysed, yet it must give the same
    // adapter as before once analysis resumes.
    EXPECT_EQ(services->FindOverlayPropertyAdapter(overlay), adapter);

    mDisplay->HideCurrentOverlay();
    EXPECT_EQ(services->FindOverlayPropertyAdapter(overlay), nullptr);
    EXPECT_FALSE(mDisplay->IsInAnalysisMode());
    EXPECT_TRUE(mDisplay->WillReenterAnalysis());
    EXPECT_EQ(overlay->GetOverlayState(), OverlayState::Off);
}

TEST_F(VNVideoPlayerModesTest, AnOverlayReplacesTheOneOfItsIdAndCopiesOnlyFromAPictureOfItsSize)
{
    const QUuid id = QUuid::createUuid();
    ShowStillImage(id);
    ZSnapshot* owner = mDisplay->mSnapshotImage;
    // QPointer turns null by itself when the overlay is destroyed, so the replacement can be
    // detected below without touching a dead object.
    QPointer<ZVideoOverlay> first
        = dynamic_cast<ZVideoOverlay*>(mDisplay->CreateAnalysisOverlay(id, mDisplay, owner, nullptr, false));
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->GetToolObjectList().isEmpty()) << "no defaults asked for";

    auto* second
        = dynamic_cast<ZVideoOverlay*>(mDisplay->CreateAnalysisOverlay(id, mDisplay, owner, nullptr, true));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first.isNull()) << "the overlay it replaces is gone";
    EXPECT_EQ(mDisplay->AnalysisOverlays().size(), 1u);
    EXPECT_EQ(mDisplay->mAnalysedFileSets, std::vector<QUuid>({ id }));
    EXPECT_EQ(mDisplay->FindAnalysisOverlay(id), second);
    EXPECT_FALSE(second->GetToolObjectList().isEmpty());
    second->SetVideoInfo(owner->GetVideoInfo());
    auto* axes = dynamic_cast<ZCoordinates*>(second->GetAxesTool());
    ASSERT_NE(axes, nullptr);
    const QString moved = QStringLiteral("height");
    // Serves as a marker that the default axes do not carry: a new overlay that shows this label
    // has copied its tools, another label means defaults.
    axes->SetXLabel(moved);

    struct Case
    {
        QSize mSize;
        bool mCopied;
    };
    // The second size has the proportions of the first at half the width and height. It shows that
    // an equal aspect ratio is not enough: 320 by 240 gets the default axes.
    for (const Case& c : { Case { QSize(640, 480), true }, Case { QSize(320, 240), false } }) {
        SCOPED_TRACE(c.mSize.width());
        ZSnapshot other(QImage(c.mSize, QImage::Format_RGB32));
        const QUuid otherId = QUuid::createUuid();
        auto* made = dynamic_cast<ZVideoOverlay*>(
            mDisplay->CreateAnalysisOverlay(otherId, mDisplay, &other, second, false));
        ASSERT_NE(made, nullptr);
        auto* madeAxes = dynamic_cast<ZCoordinates*>(made->GetAxesTool());
        ASSERT_NE(madeAxes, nullptr) << "a copy or the default tools, never none";
        EXPECT_EQ(madeAxes->GetXLabel() == moved, c.mCopied);
        // The overlay was made over the local picture, so it is set aside before that picture goes
        // out of scope at the end of the pass.
        mDisplay->SetAnalysisAside(otherId, false);
        EXPECT_EQ(mDisplay->FindAnalysisOverlay(otherId), nullptr);
    }
    EXPECT_EQ(mDisplay->FindDormantOverlay(id), nullptr);
    EXPECT_EQ(mDisplay->CreateAnalysisOverlay(QUuid(), mDisplay, owner, nullptr, true), nullptr);
    EXPECT_EQ(mDisplay->CreateAnalysisOverlay(id, mDisplay, nullptr, nullptr, true), nullptr);
}

TEST_F(VNVideoPlayerModesTest, OnARightToLeftLayoutTheSteppingCommandsAreMirrored)
{
    struct Case
    {
        Qt::LayoutDirection mDirection;
        QString mPrevious;
        bool mFirstGoesToEnd;
    };
    for (const Case& c : { Case { Qt::LeftToRight, QStringLiteral("previous"), false },
             Case { Qt::RightToLeft, QStringLiteral("next"), true } }) {
        SCOPED_TRACE(int(c.mDirection));
        QApplication::setLayoutDirection(c.mDirection);
        delete mDisplay;
        mDisplay = new ModesProbe(nullptr, VNVideoPlayer::MovieDisplay);
        mScene.addItem(mDisplay);
        ScriptedVideoPlayer* player = GiveScriptedPlayer();
        player->SlotSetCurrentTime(5000);
        player->mCalls.clear();
        emit mDisplay->PreviousFrameTriggered();
        EXPECT_EQ(player->mCalls, QStringList({ c.mPrevious }));
        emit mDisplay->FirstFrameTriggered();
        // GetDuration is in seconds and GetCurrentTime in milliseconds, hence the factor.
        // Comparing with the middle tells the two ends apart without fixing the exact last
        // position.
        const double end = player->GetDuration() * 1000.0;
        EXPECT_EQ(player->GetCurrentTime() > end / 2, c.mFirstGoesToEnd) << player->GetCurrentTime();
    }
    // The layout direction belongs to the whole application and would carry over into later tests.
    // The loop uses EXPECT checks, which do not return early, so this line is reached after a
    // failed case as well.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(VNVideoPlayerModesTest, NamesRangesAndMessagesOfTheDisplay)
{
    EXPECT_EQ(VNVideoPlayer::ClassName(), QStringLiteral("VNVideoPlayer"));
    EXPECT_EQ(VNVideoPlayer::RunNameText(ChooseVideoRunDialog::NewRun), ZResourceManager::GetString(10330));
    mControl->CreateEmptyRun();
    EXPECT_EQ(VNVideoPlayer::RunNameText(1), mControl->GetRunName(Run(1)));

    double start = 0;
    double end = 0;
    // The expected limits are the largest finite float widened to double, not the largest double.
    // Both variables start at 0, so the check also proves that the call writes both of them.
    mDisplay->SyncDataTimeRange(start, end);
    EXPECT_EQ(start, -3.4028234663852886e38);
    EXPECT_EQ(end, 3.4028234663852886e38);

    // Every known kind names its fault; an unknown kind names none. No kind names the player's back
    // end, which means nothing to a teacher.
    const QString unknown = VNVideoPlayer::PlayerStateMessage(99);
    for (int kind = 0; kind <= 15; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_GT(VNVideoPlayer::PlayerStateMessage(kind).size(), unknown.size());
        // QString::contains is true for an empty text, so a back end name that came back empty
        // would fail this check instead of slipping through.
        for (const int backEnd : { 10374, 10376 })
            EXPECT_FALSE(
                VNVideoPlayer::PlayerStateMessage(kind).contains(ZResourceManager::GetString(backEnd)))
                << VNVideoPlayer::PlayerStateMessage(kind).toStdString();
    }
}

} // namespace
