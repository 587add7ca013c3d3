// A lesson ended by a real crash: a program process opens the sample, records the computer's sound
// and is killed (SIGKILL) once its recovery copy is written; the program started again offers the copy,
// a click on the box's Yes opens it, and the run's values and the pages are back.
#include "tests/CrossPlatform/app/road/RoadRecoveryChecks.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/app/ApplicationSettingsKeys.h"
#include "CrossPlatform/app/RecoveryCopyKeeper.h"
#include "CrossPlatform/app/RecoveryJournal.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/settings/ZSettings.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QSaveFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <sys/types.h>

using namespace RoadRecovery;

namespace {

// What the crashing process is told by the case that starts it.
const char* const DataHomeVariable = "VELMARIN_RECOVERY_DATA_HOME";
const char* const ReportVariable = "VELMARIN_RECOVERY_REPORT";
const QString ChildCase = QStringLiteral("RecoveryCrashChild.DISABLED_RecordsTheSoundAndWaitsToBeKilled");
const QString RecordingChildCase
    = QStringLiteral("RecoveryCrashChild.DISABLED_RecordsOnAndWaitsToBeKilledBeforeTheStop");
// How often the recording child's settings copy the experiment.
constexpr int RecordingCopySeconds = 5;
constexpr int CrashRecordMs = 1000;
// The sample's page the recording is made on.
constexpr int RecordedPage = 2;
// Start-up, open, recording and copy of a whole program under the sanitizer on a busy machine.
constexpr int ChildMs = 120000;

// What the crashed program showed: its pages, the sound's measurement and the run's values.
struct CrashReport
{
    QStringList mPages;
    QString mMeasurement;
    QVector<double> mValues;
    // While recording: the run's rows before the last copy was gathered (all its values follow).
    int mRowsBeforeCopy = -1;

    QByteArray ToText() const
    {
        QByteArray text;
        for (const QString& page : mPages)
            text += "page " + page.toUtf8() + '\n';
        text += "measurement " + mMeasurement.toUtf8() + '\n';
        text += "rows " + QByteArray::number(mRowsBeforeCopy) + '\n';
        for (double value : mValues)
            text += "value " + QByteArray::number(value, 'g', 17) + '\n';
        return text;
    }
    static CrashReport FromText(const QByteArray& text)
    {
        CrashReport report;
        for (const QByteArray& line : text.split('\n')) {
            const int blank = line.indexOf(' ');
            const QByteArray key = line.left(blank);
            const QString rest = QString::fromUtf8(line.mid(blank + 1));
            if (key == "page")
                report.mPages << rest;
            else if (key == "measurement")
                report.mMeasurement = rest;
            else if (key == "value")
                report.mValues << rest.toDouble();
            else if (key == "rows")
                report.mRowsBeforeCopy = rest.toInt();
        }
        return report;
    }
};

} // namespace

// The program that crashes, in a process the case below starts: its recovery copy goes into the data
// folder of the case's profile.
class RecoveryCrashChild : public RoadSoundFixture
{
protected:
    void BeforeStartUp() override
    {
        if (!qEnvironmentVariableIsSet(DataHomeVariable))
            GTEST_SKIP() << "started only by the crash case";
        // road: set-up
        qputenv("XDG_DATA_HOME", qgetenv(DataHomeVariable));
        RoadSoundFixture::BeforeStartUp();
    }
};

TEST_F(RecoveryCrashChild, DISABLED_RecordsTheSoundAndWaitsToBeKilled)
{
    OpenThroughTheFileMenu(mSample);
    ASSERT_NE(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "the sample did not open";
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(RecordedPage));
    PageControlBar* bar = CurrentPage()->GetControlBar();
    ASSERT_NE(bar, nullptr);
    QToolButton* record = bar->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([record] { return !record->visibleRegion().isEmpty(); }, 5000));
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(QTest::qWaitFor([control] { return !control->IsIdle(); }, 5000))
        << "Record Data did not start";
    const int wanted = int(CrashRecordMs / 1000.0 / sound->GetSamplePeriod(true));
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
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            QCoreApplication::processEvents();
            RecoveryCopyKeeper* keeper = (*mApp)->GetRecoveryKeeper();
            return keeper && !keeper->IsWriting() && UserStore().HasCopy();
        },
        10000))
        << "no recovery copy after the recording";

    // road: set-up
    CrashReport report { PageNames(Pages()), measurement->GetLongName(), LastRunValues(measurement) };
    QSaveFile file(qEnvironmentVariable(ReportVariable));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(report.ToText());
    ASSERT_TRUE(file.commit());
    // The kill comes now; a case that never sends it ends this one.
    const bool never = QTest::qWaitFor([] { return false; }, ChildMs);
    Q_UNUSED(never)
    ADD_FAILURE() << "the process was never killed";
}

// A lesson's recording when the program crashes: the sample opened, the sound recorded and never
// stopped, the copy made at its interval (the whole experiment once, then only the run's new rows); the
// process is killed while it still records.
TEST_F(RecoveryCrashChild, DISABLED_RecordsOnAndWaitsToBeKilledBeforeTheStop)
{
    // road: set-up
    ZSettings().setValue(ApplicationSettingsKeys::RecoveryCopyInterval, RecordingCopySeconds);
    OpenThroughTheFileMenu(mSample);
    ASSERT_NE(MeasurementNamed(QStringLiteral("Voltage")), nullptr) << "the sample did not open";
    OnBoardSensorInterface* computer = ComputerInterface();
    ASSERT_NE(computer, nullptr);
    OrvikSensor* sound = SoundSensorOf(*computer);
    ASSERT_NE(sound, nullptr);
    ASSERT_NO_FATAL_FAILURE(SwitchOnInTheSetUpTool(*computer, *sound));
    ZDataMeasurement* measurement = RepositoryMeasurement(sound->GetMeasurements(false).value(0));
    ASSERT_NE(measurement, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPageTab(RecordedPage));
    // The program keeps its copy once its start-up questions are through.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            mClock->AdvanceMs(100);
            QCoreApplication::processEvents();
            return (*mApp)->GetRecoveryKeeper() && (*mApp)->GetRecoveryKeeper()->IsStarted();
        },
        10000));
    QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([record] { return !record->visibleRegion().isEmpty(); }, 5000));
    QTest::mouseClick(record, Qt::LeftButton);
    ZExperimentControl* control = ZExperimentControl::Instance();
    ASSERT_TRUE(QTest::qWaitFor([control] { return !control->IsIdle(); }, 5000))
        << "Record Data did not start";
    RecoveryCopyKeeper* keeper = (*mApp)->GetRecoveryKeeper();
    ASSERT_NE(keeper, nullptr);
    // The clock runs on as the lesson does, until the copy holds the whole experiment once and the run's
    // new rows were appended since; the rows of the run when the last append was gathered are noted.
    int rowsBeforeCopy = -1;
    const bool appended = QTest::qWaitFor(
        [&] {
            const int appendsBefore = keeper->Appends();
            const int rows = SamplesOf(measurement);
            mClock->AdvanceMs(100);
            QCoreApplication::processEvents();
            if (keeper->Appends() == appendsBefore && keeper->IsWriting())
                EXPECT_TRUE(QTest::qWaitFor([keeper] { return !keeper->IsWriting(); }, 10000));
            if (keeper->Appends() > appendsBefore)
                rowsBeforeCopy = rows;
            return keeper->WholeCopies() == 1 && keeper->Appends() >= 2 && rowsBeforeCopy > 0;
        },
        90000);
    ASSERT_TRUE(appended) << keeper->WholeCopies() << " whole copies, " << keeper->Appends() << " appends";
    ASSERT_FALSE(control->IsIdle()) << "the recording ended by itself";

    // road: set-up
    CrashReport report { PageNames(Pages()), measurement->GetLongName(), LastRunValues(measurement) };
    report.mRowsBeforeCopy = rowsBeforeCopy;
    RecordProperty("copy_gather_cpu_ms", int(keeper->GatherProcessorNs() / 1000000));
    RecordProperty("copy_write_cpu_ms", int(keeper->WriteProcessorNs() / 1000000));
    QSaveFile file(qEnvironmentVariable(ReportVariable));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(report.ToText());
    ASSERT_TRUE(file.commit());
    const bool never = QTest::qWaitFor([] { return false; }, ChildMs);
    Q_UNUSED(never)
    ADD_FAILURE() << "the process was never killed";
}

// The program started again in the profile the killed one wrote its copy into.
class RecoveryCrashRoadTest : public RoadFixture
{
protected:
    // The program starts only after the crash.
    void SetUp() override { HardwareFixture::SetUp(); }
    void TearDown() override
    {
        if (mClicker)
            mClicker->stop();
        if (mChild && mChild->state() != QProcess::NotRunning) {
            ::kill(-pid_t(mChild->processId()), SIGKILL);
            mChild->waitForFinished(5000);
        }
        RoadFixture::TearDown();
    }
    // As the program starts, with its own asker: its boxes are real and clicked.
    void StartTheProgram()
    {
        Namespaces::ZNamespaceFactory::Install(nullptr);
        mApp = std::make_unique<AppUnderTest>(Arguments());
        CreateHardware();
        mApp->StartUp();
        ASSERT_NE(Window(), nullptr);
    }
    // Clicks Yes in the recovery offer when it shows; any other box is escaped and named.
    void ClickTheOfferWhenItShows()
    {
        mClicker = std::make_unique<QTimer>();
        mClicker->setInterval(50);
        QObject::connect(mClicker.get(), &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            QAbstractButton* button
                = box->objectName() == OfferId ? box->button(QMessageBox::Yes) : box->escapeButton();
            if (!button)
                return;
            mBoxes << box->objectName();
            const QString shots = qEnvironmentVariable("VELMARIN_SCREENSHOT_DIR");
            if (!shots.isEmpty())
                box->grab().save(shots + QLatin1Char('/') + box->objectName() + QStringLiteral(".png"));
            mOfferText = box->objectName() == OfferId ? box->text() : mOfferText;
            QTest::mouseClick(button, Qt::LeftButton);
        });
        mClicker->start();
    }

    // Runs the child case in a process of its own and kills it (SIGKILL) once it has reported; what
    // it reported.
    CrashReport RunAndKill(const QString& childCase)
    {
        const QString report = mFolder.filePath(QStringLiteral("crash report.txt"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(DataHomeVariable), qEnvironmentVariable("XDG_DATA_HOME"));
        environment.insert(QString::fromLatin1(ReportVariable), report);
        mChild = std::make_unique<QProcess>();
        mChild->setProcessEnvironment(environment);
        mChild->setProcessChannelMode(QProcess::ForwardedChannels);
        // A process group of its own, so that the kill also ends the sound server it started.
        mChild->start(QStringLiteral("setsid"),
            { QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=") + childCase });
        EXPECT_TRUE(mChild->waitForStarted(5000)) << mChild->errorString().toStdString();
        const bool reported = QTest::qWaitFor(
            [&] { return QFileInfo(report).isFile() || mChild->state() == QProcess::NotRunning; }, ChildMs);
        EXPECT_TRUE(reported && QFileInfo(report).isFile())
            << "the recording process ended or hung before its copy was written";
        EXPECT_EQ(::kill(-pid_t(mChild->processId()), SIGKILL), 0);
        EXPECT_TRUE(mChild->waitForFinished(5000));
        EXPECT_EQ(mChild->exitStatus(), QProcess::CrashExit);
        QFile reportFile(report);
        return reportFile.open(QIODevice::ReadOnly) ? CrashReport::FromText(reportFile.readAll())
                                                    : CrashReport();
    }
    // Started again, the offer's Yes clicked: the start-up questions run through. With rows, the killed
    // program's recording left rows beside its copy.
    void RestartAndTakeTheOffer(bool rows = false)
    {
        ASSERT_NO_FATAL_FAILURE(StartTheProgram());
        // The folder is the program's: named once its application object exists.
        ASSERT_TRUE(UserStore().HasCopy())
            << "the killed program left no copy in " << RecoveryStore::DefaultFolder().toStdString();
        if (rows)
            EXPECT_TRUE(RecoveryJournal::Exists(UserStore().CopyPath()))
                << "no rows were appended beside the copy";
        ClickTheOfferWhenItShows();
        Window()->show();
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                mClock->AdvanceMs(100);
                QCoreApplication::processEvents();
                return (*mApp)->GetRecoveryKeeper() && (*mApp)->GetRecoveryKeeper()->IsStarted();
            },
            10000))
            << "the start-up questions never ran";
        mClicker->stop();
        ASSERT_EQ(mBoxes, QStringList { OfferId });
    }

    // How long a Record click held the window, and how long after the click the bar's timer first
    // showed a time past 0, both in ms of the real clock.
    struct RecordStart
    {
        double mClickMs = -1;
        double mTimerMs = -1;
    };
    // Record Data clicked in the recovered experiment and Stop after half a second of the clock: the
    // bar's timer counts the new run from 0, never from the run before.
    RecordStart RecordAgain()
    {
        RecordStart start;
        QToolButton* record = CurrentPage()->GetControlBar()->GetButton(RecordButton);
        EXPECT_NE(record, nullptr);
        if (!record)
            return start;
        ZExperimentControl* control = ZExperimentControl::Instance();
        const qint64 clickedMs = mClock->NowMs();
        QElapsedTimer click;
        click.start();
        QTest::mouseClick(record, Qt::LeftButton);
        start.mClickMs = click.nsecsElapsed() / 1e6;
        EXPECT_FALSE(control->IsIdle()) << "Record Data did not start";
        double mostAhead = -1;
        const bool counted = QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                const double shown = TimerSeconds(Pages());
                if (start.mTimerMs < 0 && shown > 0)
                    start.mTimerMs = click.nsecsElapsed() / 1e6;
                mostAhead = std::max(mostAhead, shown - double(mClock->NowMs() - clickedMs) / 1000.0);
                return shown >= 0.5;
            },
            10000);
        EXPECT_TRUE(counted) << "the timer shows " << TimerSeconds(Pages());
        // Hundredths shown: a time may round up by half of one.
        EXPECT_LE(mostAhead, 0.005) << "the timer went on from the run before";
        QTest::mouseClick(record, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mClock->AdvanceMs(50);
                QCoreApplication::processEvents();
                return control->IsIdle();
            },
            10000))
            << "Stop did not stop";
        return start;
    }
    // The lesson goes on in the recovered experiment: Record Data twice, each run counted from 0; what
    // each start took is noted beside the case.
    void RecordTwiceAgain()
    {
        const RecordStart first = RecordAgain();
        const RecordStart second = RecordAgain();
        RecordProperty("first_record_click_ms", int(std::lround(first.mClickMs)));
        RecordProperty("first_record_timer_ms", int(std::lround(first.mTimerMs)));
        RecordProperty("second_record_click_ms", int(std::lround(second.mClickMs)));
        RecordProperty("second_record_timer_ms", int(std::lround(second.mTimerMs)));
    }

    std::unique_ptr<QProcess> mChild;
    std::unique_ptr<QTimer> mClicker;
    QStringList mBoxes;
    QString mOfferText;
};

TEST_F(RecoveryCrashRoadTest, UnderADisplayAKilledProgramsRecordingComesBackAfterARestartAndAClick)
{
    const CrashReport crashed = RunAndKill(ChildCase);
    ASSERT_FALSE(crashed.mValues.isEmpty());

    ASSERT_NO_FATAL_FAILURE(RestartAndTakeTheOffer());
    EXPECT_TRUE(mOfferText.startsWith(
        QStringLiteral("Velmarin did not end normally. Open the experiment as it was at ")))
        << mOfferText.toStdString();

    EXPECT_EQ(PageNames(Pages()), crashed.mPages);
    const QVector<double> values = LastRunValues(MeasurementNamed(crashed.mMeasurement));
    ASSERT_EQ(values.size(), crashed.mValues.size()) << crashed.mMeasurement.toStdString();
    for (int row = 0; row < values.size(); ++row)
        ASSERT_NEAR(values[row], crashed.mValues[row], 1e-9 * std::max(1.0, std::abs(crashed.mValues[row])))
            << "row " << row;
    EXPECT_TRUE((*mApp)->GetDocument()->IsUntitled());
    EXPECT_TRUE(Window()->isWindowModified());
    // The timer shows the run's end, as it did after the run's Stop, in hundredths.
    EXPECT_NEAR(TimerSeconds(Pages()), LastRunEnd(MeasurementNamed(crashed.mMeasurement)), 0.01);
    SaveScreenshot(QStringLiteral("recovered"));

    // The lesson goes on in the recovered experiment.
    RecordTwiceAgain();
}

// Killed while it still records: started again, the program offers the experiment with the run up to
// its last copy, whose rows are the run's first ones as the killed program had them, and the rows the
// recording's appends held (the whole experiment was copied once, the rows after it only appended).
TEST_F(RecoveryCrashRoadTest, UnderADisplayAProgramKilledWhileRecordingComesBackWithTheRunUpToItsLastCopy)
{
    const CrashReport crashed = RunAndKill(RecordingChildCase);
    ASSERT_GT(crashed.mRowsBeforeCopy, 0);
    ASSERT_GE(crashed.mValues.size(), crashed.mRowsBeforeCopy);

    ASSERT_NO_FATAL_FAILURE(RestartAndTakeTheOffer(true));
    EXPECT_EQ(PageNames(Pages()), crashed.mPages);
    const QVector<double> values = LastRunValues(MeasurementNamed(crashed.mMeasurement));
    EXPECT_GE(values.size(), crashed.mRowsBeforeCopy) << "the run came back without its last minute's rows";
    ASSERT_LE(values.size(), crashed.mValues.size());
    for (int row = 0; row < values.size(); ++row)
        ASSERT_NEAR(values[row], crashed.mValues[row], 1e-9 * std::max(1.0, std::abs(crashed.mValues[row])))
            << "row " << row;
    RecordProperty("rows_recovered", values.size());
    RecordProperty("rows_when_killed", crashed.mValues.size());
    EXPECT_FALSE(RecoveryJournal::Exists(UserStore().CopyPath())) << "the rows stayed beside the copy";
    EXPECT_TRUE((*mApp)->GetDocument()->IsUntitled());
    // The run the crash cut short closes where the copy ends it: the timer shows that end, not 0.
    const double end = LastRunEnd(MeasurementNamed(crashed.mMeasurement));
    EXPECT_GT(end, 0.5);
    EXPECT_NEAR(TimerSeconds(Pages()), end, 0.01);
    SaveScreenshot(QStringLiteral("recovered-while-recording"));

    RecordTwiceAgain();
}
