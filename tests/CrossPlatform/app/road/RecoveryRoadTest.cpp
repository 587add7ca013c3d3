// An unsaved lesson survives a crash: while the experiment is modified the program keeps a copy of it
// in the per-user data folder (after each recording and at the interval the settings give), offers it
// at the next start after a program that did not end normally, opens it untitled and modified, and
// deletes it when the teacher declines it, saves, or ends the program normally.
#include "tests/CrossPlatform/app/road/RoadRecoveryChecks.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/ExperimentFileNames.h"
#include "CrossPlatform/app/RecentFileList.h"
#include "CrossPlatform/app/RecoveryCopyKeeper.h"
#include "CrossPlatform/app/RecoveryJournal.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/platform/ZArchiveLimits.h"
#include "framework/core/platform/ZZipArchive.h"
#include "framework/core/settings/ZSettings.h"
#include "framework/core/ui/ZAskButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <vector>

using namespace RoadRecovery;

namespace {

const QString MaybeSaveId = QStringLiteral("MaybeSave");
// The shipped sample's pages.
constexpr int SamplePageCount = 8;
constexpr int RecoveryRecordMs = 1000;

} // namespace

// The program as it starts after a crash: a copy of the shipped sample lies in the store before it
// starts, as the crashed program left it.
class RecoveryRoadTest : public RoadFixture
{
protected:
    void BeforeStartUp() override
    {
        // road: set-up
        const QString sample = qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Experiments/Sample.vlm");
        QDir().mkpath(RecoveryStore::DefaultFolder());
        QFile::remove(UserStore().CopyPath());
        ASSERT_TRUE(QFile::copy(sample, UserStore().CopyPath()));
    }
    void LetTheStartUpQuestionsRun()
    {
        ASSERT_TRUE(RunTheStartUpQuestions(*Window(), *mClock, *mApp)) << "the start-up questions never ran";
    }
};

// Accepted, the copy opens with the sample's pages and values, untitled and modified: Save asks for a
// name, and once saved the copy is gone and the recent files do not name it.
TEST_F(RecoveryRoadTest, TheCopyACrashLeftIsOfferedAndOpensUntitledAndModifiedAndSavingAsksForAName)
{
    mAsker->Answer(OfferId, ZAskButton::Yes);
    ASSERT_NO_FATAL_FAILURE(LetTheStartUpQuestionsRun());
    ASSERT_EQ(mAsker->RequestsOf(OfferId).size(), 1);
    const QString offer = mAsker->RequestsOf(OfferId).first().mText;
    EXPECT_TRUE(offer.startsWith(QStringLiteral("Velmarin did not end normally."))) << offer.toStdString();
    EXPECT_TRUE(offer.contains(UserStore().CopyTime().toString(QStringLiteral("HH:mm"))))
        << offer.toStdString();

    ASSERT_EQ(Pages().count(), SamplePageCount);
    const QStringList recoveredPages = PageNames(Pages());
    const QVector<double> recoveredVoltage = LastRunValues(MeasurementNamed(QStringLiteral("Voltage")));
    ASSERT_FALSE(recoveredVoltage.isEmpty()) << "the sample's run did not come back";
    EXPECT_TRUE((*mApp)->GetDocument()->IsUntitled());
    EXPECT_TRUE(Window()->isWindowModified());
    EXPECT_TRUE(Window()->windowTitle().startsWith(QStringLiteral("Untitled")))
        << Window()->windowTitle().toStdString();
    // Kept until the experiment is safe: a second crash now still finds it.
    EXPECT_TRUE(UserStore().HasCopy());

    const QString saved = mFolder.filePath(QStringLiteral("Lesson.vlm"));
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), saved);
    ChooseMenuEntry(*Window(), Action("mActionSave"));
    ASSERT_EQ(mAsker->RequestsOf(QStringLiteral("SaveExperimentAs")).size(), 1)
        << "Save did not ask for a name";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(saved).isFile() && !UserStore().HasCopy(); }, 5000))
        << "saved: " << QFileInfo(saved).isFile() << ", copy left: " << UserStore().HasCopy();
    EXPECT_FALSE(Window()->isWindowModified());
    EXPECT_FALSE(RecentFileList().Files().contains(UserStore().CopyPath()));

    // What was saved is what the sample holds: opened again, the same pages and values.
    OpenThroughTheFileMenu(mSample);
    EXPECT_EQ(PageNames(Pages()), recoveredPages);
    EXPECT_EQ(LastRunValues(MeasurementNamed(QStringLiteral("Voltage"))), recoveredVoltage);
}

// Declined, the copy is deleted and the program starts with a new experiment.
TEST_F(RecoveryRoadTest, TheCopyDeclinedIsDeletedAndTheProgramStartsEmpty)
{
    mAsker->Answer(OfferId, ZAskButton::No);
    ASSERT_NO_FATAL_FAILURE(LetTheStartUpQuestionsRun());
    EXPECT_EQ(mAsker->RequestsOf(OfferId).size(), 1);
    EXPECT_FALSE(UserStore().HasCopy());
    EXPECT_EQ(QDir(RecoveryStore::DefaultFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(MeasurementNamed(QStringLiteral("Voltage")), nullptr);
    EXPECT_LT(Pages().count(), SamplePageCount);
    EXPECT_FALSE(Window()->isWindowModified());
}

// A crash while recording left the run's rows beside the copy, tens of megabytes of them: at the next
// start the fold that joins them to the copy runs while the window answers, and the recovered
// experiment, as the copy holds it, is not copied again until it changes.
class RecoveryFoldRoadTest : public RecoveryRoadTest
{
protected:
    static constexpr qint64 JournalRows = 4000000;

    void BeforeStartUp() override
    {
        RecoveryRoadTest::BeforeStartUp();
        if (HasFatalFailure())
            return;
        // road: set-up
        const QString copy = UserStore().CopyPath();
        const QStringList names = EntriesOf(copy);
        for (const QString& name : names) {
            if (mGrown.isEmpty() && name.startsWith(QStringLiteral("data/")))
                mGrown = name;
        }
        ASSERT_FALSE(mGrown.isEmpty()) << "the sample holds no value file";
        mGrownFrom = QFileInfo(Unpacked(copy, mGrown)).size();
        QFile unpackedXml(Unpacked(copy, MainXmlName));
        ASSERT_TRUE(unpackedXml.open(QIODevice::ReadOnly));
        const QByteArray mainXml = unpackedXml.readAll();
        // The rows the recording went on with, as its value file held them: past the copy's own bytes.
        const QString source = mFolder.filePath(QStringLiteral("recorded.values"));
        QFile values(source);
        ASSERT_TRUE(values.open(QIODevice::WriteOnly));
        ASSERT_TRUE(values.resize(mGrownFrom) && values.seek(mGrownFrom));
        std::vector<unsigned char> records(size_t(JournalRows) * ZDataValue::StoredSize);
        for (qint64 row = 0; row < JournalRows; ++row)
            ZDataValue::WriteRecord(records.data() + size_t(row) * ZDataValue::StoredSize,
                ZDataValue::MakeSet(std::sin(double(row) / 25.0)));
        ASSERT_EQ(values.write(reinterpret_cast<const char*>(records.data()), qint64(records.size())),
            qint64(records.size()));
        values.close();
        qint64 appended = 0;
        ASSERT_TRUE(RecoveryJournal::Append(copy,
            { { mGrown, source, mGrownFrom, mGrownFrom + qint64(records.size()) } }, mainXml, &appended));
    }
    static QStringList EntriesOf(const QString& archivePath)
    {
        ZZipArchive archive;
        QStringList names;
        if (archive.OpenForReading(archivePath)) {
            for (qint64 index = 0; index < archive.EntryCount(); ++index)
                names << archive.EntryName(index);
        }
        return names;
    }
    // The entry of the archive unpacked into a folder of its own; its path, empty when it failed.
    QString Unpacked(const QString& archivePath, const QString& name)
    {
        ZZipArchive archive;
        const QString folder = mFolder.filePath(QStringLiteral("unpacked-%1").arg(++mUnpacks));
        QString path;
        if (!archive.OpenForReading(archivePath) || !QDir().mkpath(folder)
            || !archive.BeginExtraction(folder, ZArchiveLimits()))
            return QString();
        for (qint64 index = 0; index < archive.EntryCount(); ++index) {
            if (archive.EntryName(index) == name)
                archive.ExtractEntry(index, std::numeric_limits<qint64>::max(), &path);
        }
        return path;
    }
    // A fold writes its copy from a work folder beside it.
    static bool IsFolding()
    {
        return !QDir(RecoveryStore::DefaultFolder())
                    .entryList({ QStringLiteral(".fold-*") }, QDir::Dirs | QDir::Hidden)
                    .isEmpty();
    }

    QString mGrown;
    qint64 mGrownFrom = 0;
    int mUnpacks = 0;
};

TEST_F(RecoveryFoldRoadTest, TheRecordedRowsAreFoldedIntoTheCopyWhileTheWindowAnswersAndNotCopiedAgain)
{
    mAsker->Answer(OfferId, ZAskButton::Yes);
    // The window's own timers while the rows are folded: each turn of its event loop meanwhile.
    int answeredWhileFolding = 0;
    QTimer looking;
    looking.setInterval(5);
    QObject::connect(&looking, &QTimer::timeout, [&] { answeredWhileFolding += IsFolding() ? 1 : 0; });
    looking.start();
    ASSERT_NO_FATAL_FAILURE(LetTheStartUpQuestionsRun());
    looking.stop();
    EXPECT_GT(answeredWhileFolding, 0) << "the window did not answer while the rows were folded";
    EXPECT_FALSE(RecoveryJournal::Exists(UserStore().CopyPath()));
    EXPECT_FALSE(IsFolding());
    EXPECT_EQ(QFileInfo(Unpacked(UserStore().CopyPath(), mGrown)).size(),
        mGrownFrom + JournalRows * ZDataValue::StoredSize)
        << "the copy lacks the rows";
    ASSERT_EQ(Pages().count(), SamplePageCount);
    ASSERT_FALSE(LastRunValues(MeasurementNamed(QStringLiteral("Voltage"))).isEmpty());

    // The copy holds the experiment's files as it opened: the copy kept after the interval takes every
    // one of them from it as stored, the folded rows uncompressed as they are, and compresses nothing.
    RecoveryCopyKeeper* keeper = (*mApp)->GetRecoveryKeeper();
    ASSERT_NE(keeper, nullptr);
    for (int passed = 0; passed <= RecoveryCopyKeeper::IntervalMs() + 1000; passed += 500) {
        mClock->AdvanceMs(500);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(QTest::qWaitFor([keeper] { return !keeper->IsWriting(); }, 30000));
    int values = 0;
    for (const QString& name : EntriesOf(UserStore().CopyPath()))
        values += name.startsWith(QStringLiteral("data/")) ? 1 : 0;
    if (keeper->WholeCopies() > 0)
        EXPECT_EQ(keeper->LastReusedFiles(), values) << "files of the folded copy were compressed again";
    // Compressing the folded rows again took 16 s of processor time.
    EXPECT_LT(keeper->WriteProcessorNs() / 1000000, 3000);
    EXPECT_EQ(QFileInfo(Unpacked(UserStore().CopyPath(), mGrown)).size(),
        mGrownFrom + JournalRows * ZDataValue::StoredSize);
}

// A recording of the computer's sound: the program copies the modified experiment after the run and
// again at the interval the settings give, deletes the copy once saved and copies nothing unchanged,
// and deletes it at a normal exit.
class RecoveryCopyRoadTest : public RoadSoundFixture
{
protected:
    static constexpr int IntervalSeconds = 5;

    void BeforeStartUp() override
    {
        RoadSoundFixture::BeforeStartUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // road: set-up
        ZSettings().setValue(ApplicationSettingsKeys::RecoveryCopyInterval, IntervalSeconds);
        QFile::remove(UserStore().CopyPath());
    }
    void TearDown() override
    {
        // road: set-up
        ZSettings().remove(ApplicationSettingsKeys::RecoveryCopyInterval);
        RoadSoundFixture::TearDown();
    }
    // Records the sound for about a second by two clicks on Record Data / Stop.
    void RecordTheSound(ZDataMeasurement* measurement, OrvikSensor& sound)
    {
        PageControlBar* bar = CurrentPage()->GetControlBar();
        ASSERT_NE(bar, nullptr);
        QToolButton* record = bar->GetButton(RecordButton);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([record] { return !record->visibleRegion().isEmpty(); }, 2000));
        QTest::mouseClick(record, Qt::LeftButton);
        ZExperimentControl* control = ZExperimentControl::Instance();
        ASSERT_TRUE(QTest::qWaitFor([control] { return !control->IsIdle(); }, 2000))
            << "Record Data did not start";
        const int wanted = int(RecoveryRecordMs / 1000.0 / sound.GetSamplePeriod(true));
        const bool recorded = QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return SamplesOf(measurement) >= wanted;
            },
            10000);
        QTest::mouseClick(record, Qt::LeftButton);
        ASSERT_TRUE(SettleUntil([control] { return control->IsIdle(); })) << "Stop did not stop";
        ASSERT_TRUE(recorded) << SamplesOf(measurement) << " of " << wanted << " samples arrived";
    }
    // The test clock moved on by that much, the window's event loop turning meanwhile.
    void LetTimePass(int milliseconds)
    {
        for (int passed = 0; passed < milliseconds; passed += 100) {
            mClock->AdvanceMs(100);
            QCoreApplication::processEvents();
        }
    }
    bool WaitForTheCopy()
    {
        return QTest::qWaitFor(
            [this] {
                QCoreApplication::processEvents();
                RecoveryCopyKeeper* keeper = (*mApp)->GetRecoveryKeeper();
                return keeper && !keeper->IsWriting() && UserStore().HasCopy();
            },
            10000);
    }
};

TEST_F(RecoveryCopyRoadTest, ARecordingIsCopiedAfterItsRunAndAtTheIntervalAndTheCopyGoesAtANormalExit)
{
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ASSERT_NE((*mApp)->GetRecoveryKeeper(), nullptr) << "the program keeps no copy";
    EXPECT_FALSE(UserStore().HasCopy());

    ASSERT_NO_FATAL_FAILURE(RecordTheSound(measurement, *sound));
    ASSERT_TRUE(WaitForTheCopy()) << "no copy after the recording";
    const QDateTime first = UserStore().CopyTime();

    // At the interval a modified experiment is copied again, not before.
    // road: set-up
    ASSERT_TRUE(QFile::remove(UserStore().CopyPath()));
    LetTimePass(IntervalSeconds * 1000 - 1000);
    EXPECT_FALSE(UserStore().HasCopy()) << "copied before the interval";
    LetTimePass(1500);
    EXPECT_TRUE(WaitForTheCopy()) << "no copy at the interval";
    EXPECT_GE(UserStore().CopyTime(), first);

    // Saved, the experiment needs no copy: it goes, and an unchanged experiment is not copied again.
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), mFolder.filePath(QStringLiteral("Sound.vlm")));
    ChooseMenuEntry(*Window(), Action("mActionSave"));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] {
            QCoreApplication::processEvents();
            return !UserStore().HasCopy() && !(*mApp)->GetRecoveryKeeper()->IsWriting();
        },
        5000))
        << "the copy stayed after the save";
    LetTimePass(IntervalSeconds * 1000 + 500);
    EXPECT_FALSE(UserStore().HasCopy()) << "an unchanged experiment was copied";

    // A second recording makes it modified again and is copied after its run.
    ASSERT_NO_FATAL_FAILURE(RecordTheSound(measurement, *sound));
    ASSERT_TRUE(WaitForTheCopy()) << "no copy after the second recording";

    // File > Exit, the changes discarded: a normal exit deletes the copy.
    mAsker->Answer(MaybeSaveId, ZAskButton::Discard);
    ChooseMenuEntry(*Window(), Action("mActionExit"));
    EXPECT_EQ(mAsker->RequestsOf(MaybeSaveId).size(), 1);
    EXPECT_TRUE(UserStore().HasCopy()) << "the copy went before the program ended";
    mApp->ShutDown();
    EXPECT_FALSE(UserStore().HasCopy()) << "a normal exit left the copy";
    EXPECT_EQ(QDir(RecoveryStore::DefaultFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}
