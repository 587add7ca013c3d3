// A lesson ended by a real crash: a program process opens the sample, records the computer's sound
// and is killed (SIGKILL) once its recovery copy is written; the program started again offers the copy,
// a click on the box's Yes opens it, and the run's values and the pages are back.
#include "tests/CrossPlatform/app/road/RoadRecoveryChecks.h"
#include "tests/CrossPlatform/app/road/RoadSoundFixture.h"

#include "CrossPlatform/app/RecoveryCopyKeeper.h"
#include "CrossPlatform/app/RecoveryStore.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <QAbstractButton>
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

    QByteArray ToText() const
    {
        QByteArray text;
        for (const QString& page : mPages)
            text += "page " + page.toUtf8() + '\n';
        text += "measurement " + mMeasurement.toUtf8() + '\n';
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

    std::unique_ptr<QProcess> mChild;
    std::unique_ptr<QTimer> mClicker;
    QStringList mBoxes;
    QString mOfferText;
};

TEST_F(RecoveryCrashRoadTest, UnderADisplayAKilledProgramsRecordingComesBackAfterARestartAndAClick)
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
            QStringLiteral("--gtest_filter=") + ChildCase });
    ASSERT_TRUE(mChild->waitForStarted(5000)) << mChild->errorString().toStdString();
    const bool reported = QTest::qWaitFor(
        [&] { return QFileInfo(report).isFile() || mChild->state() == QProcess::NotRunning; }, ChildMs);
    ASSERT_TRUE(reported && QFileInfo(report).isFile())
        << "the recording process ended or hung before its copy was written";
    ASSERT_EQ(::kill(-pid_t(mChild->processId()), SIGKILL), 0);
    ASSERT_TRUE(mChild->waitForFinished(5000));
    EXPECT_EQ(mChild->exitStatus(), QProcess::CrashExit);
    QFile reportFile(report);
    ASSERT_TRUE(reportFile.open(QIODevice::ReadOnly));
    const CrashReport crashed = CrashReport::FromText(reportFile.readAll());
    ASSERT_FALSE(crashed.mValues.isEmpty());

    ASSERT_NO_FATAL_FAILURE(StartTheProgram());
    // The folder is the program's: named once its application object exists.
    ASSERT_TRUE(UserStore().HasCopy())
        << "the killed program left no copy in " << RecoveryStore::DefaultFolder().toStdString();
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
    SaveScreenshot(QStringLiteral("recovered"));
}
