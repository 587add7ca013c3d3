#include "tests/CrossPlatform/app/object/AppUnderTest.h"
#include "tests/CrossPlatform/sensorsetup/RemoteLoggingFixture.h"
#include "tests/support/Waiting.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinDocument.h"
#include "CrossPlatform/hardwaresetup/RemoteDestinationItemModel.h"
#include "CrossPlatform/hardwaresetup/RemoteLoggingDestinationDialog.h"
#include "CrossPlatform/workbook/QuickStartEntry.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "CrossPlatform/workbook/WorkbookPageEmptyStartup.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/settings/ZSettings.h"
#include "hardware/manager/events/HarvestDataProgressEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const QString QuickStartThermometer = QStringLiteral("NimboTemperature 100-025");

// The values of the sensor's first measurement in its latest run, as the repository holds them.
QList<double> LatestRunValues(OrvikSensor* sensor)
{
    QList<double> values;
    const QVector<OrvikMeasurement*> measurements
        = sensor ? sensor->GetMeasurements(false) : QVector<OrvikMeasurement*>();
    ZData::IDataMeasurement* data = measurements.isEmpty()
        ? nullptr
        : ZDataRepository::Instance()->GetMeasurement(measurements.first()->GetEUID());
    ZDataSet* run = data ? data->GetDataSet(data->GetLastOwnDataSetId()) : nullptr;
    for (uint32_t i = 0; run && i < run->GetCount(); ++i) {
        ZDataValue value;
        run->GetValue(i, value);
        values << value.GetValue();
    }
    return values;
}

// A device whose link ends with the hardware reset of an open and that refuses connections from then on.
class GoneAtReset : public ZEventHandlerHost
{
public:
    GoneAtReset(OrvikHardware& hub, SimulatedBLEDevice& device)
        : mHub(hub)
        , mDevice(device)
    {
        hub.OnHardwareReset.AddHandler(ZOneArgDelegate(this, &GoneAtReset::OnReset));
    }
    ~GoneAtReset() override
    {
        mHub.OnHardwareReset.RemoveHandler(ZOneArgDelegate(this, &GoneAtReset::OnReset));
    }

private:
    void OnReset(Korvel::IKorvel&)
    {
        mDevice.SetConnectOutcome(SimulatedBLEDevice::ConnectOutcome::Fail);
        mDevice.Disconnect();
    }
    OrvikHardware& mHub;
    SimulatedBLEDevice& mDevice;
};

// The started program's main window over the hub of the simulated air, with a logger that holds a log
// and a wireless thermometer in range, and a quick-start folder of the test's own.
class RemoteLoggingQuickStart : public WirelessInterface
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        ASSERT_TRUE(QDir().mkpath(QuickStarts()));
        Namespaces::ZNamespaceFactory::Install(nullptr);
        mApp = std::make_unique<AppUnderTest>();
        WirelessInterface::SetUp();
        if (HasFatalFailure())
            return;
        mAsker = std::make_unique<ScriptedAsker>();
        mApp->StartUp();
        for (const char* key : { "RecentFiles", "RecentFileCount", "UseSaveToFolder", "SaveToFolder" })
            ZSettings().remove(QString::fromLatin1(key));
        // The start-up laid the program's folders; the quick starts are the test's from the next
        // experiment on (the program's folder table goes with the program).
        ApplicationPaths& paths = GetApplicationPaths();
        paths.SetDocumentsPath(mFolder.path());
        paths.SetFolderBesideProgram(ApplicationPaths::QuickStarts,
            QDir(paths.GetApplicationDirectory()).relativeFilePath(QuickStarts()) + QLatin1Char('/'));
        mWindow = (*mApp)->GetMainWindow();
        ASSERT_NE(mWindow, nullptr);
        // A start screen offers quick starts only while it is seen.
        mWindow->show();
        // The start-up read the program's catalog: the logger comes on top of it.
        QByteArray catalog = CatalogWithLogger();
        QBuffer buffer(&catalog);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        SetBLEModelNames(
            { { QStringLiteral("LogPair"), LoggerType }, { QStringLiteral("NimboTemperature"), 1025 } });
        EXPECT_TRUE(mBridgeScanner.Advertise(FullLogger, -50, 1));
        mLogger = std::make_unique<SimulatedWirelessSensor>(FullLogger, 2);
        if (SimulatedBLEDevice* device = mBridgeScanner.Device(FullLogger))
            mLogger->AttachTo(*device);
        AddSensor(QuickStartThermometer, 1);
    }
    void TearDown() override
    {
        mAsker.reset();
        mApp.reset();
        if (mLogger)
            mLogger->Detach();
        WirelessInterface::TearDown();
        ZDatasheetCatalog::Instance().Load();
    }

    QString QuickStarts() const { return mFolder.filePath(QStringLiteral("quickstarts")); }
    // An index offering the file to a connected sensor of the datasheet id.
    void WriteQuickStartIndex(int sensorId, const QString& fileName) const
    {
        QFile index(QuickStarts() + QStringLiteral("/qsIndex.xml"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(QStringLiteral(R"(<?xml version="1.0"?>
<QuickStarts>
  <QuickStart DeviceID="-1701">
    <Experiment FileName="%1" SensorConstraint="%2"/>
  </QuickStart>
</QuickStarts>
)")
                        .arg(fileName)
                        .arg(sensorId)
                        .toUtf8());
    }

    // The hub's connected interface of the logger, found by its name as a person sees it.
    BLEInterface* ConnectedLogger() const
    {
        for (Korvel::IInterface* iface : mHub->GetInterfaces()) {
            auto* wireless = dynamic_cast<BLEInterface*>(iface);
            if (wireless && wireless->IsConnected() && GetDeviceDisplayName(wireless).startsWith(FullLogger))
                return wireless;
        }
        return nullptr;
    }
    // The log of four and four counts came into one run of the opened experiment, its download went
    // from 0 to 100, the user was told, and the logger is still connected with its log on it.
    // A log of four samples on each of two sensors, an experiment saved as `file`, a new one open and
    // the logger connected.
    BLEInterface* SavedFileAndAConnectedLoggerOfEightSamples(const QString& file)
    {
        WirelessLogBuilder log;
        log.Version(1).StartTime(1798761600000).Period(0, 62500).Period(1, 62500);
        log.Samples(0, WirelessLogBuilder::Words({ 1, 2, 3, 4 }));
        log.Samples(1, WirelessLogBuilder::Words({ 5, 6, 7, 8 }));
        log.Block(3, QByteArray(1, '\0'));
        mLogger->SetLogMemory(log.Bytes(), 128);
        mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), file);
        EXPECT_TRUE(mWindow->FileSaveAs());
        mWindow->FileNew();
        BLEInterface* logger = Connect(LoggerType, FullLogger);
        EXPECT_TRUE(logger && SensorOn(logger, 0));
        HandOutPostedEvents();
        return logger && SensorOn(logger, 0) ? logger : nullptr;
    }

    // The import warning accepted, and "Open file" chosen in the destination list by the arrow key.
    void AnswerTheDestinationByTheKeysWithAnOpenFile()
    {
        mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [](QDialog&) { return 1; });
        mAsker->AnswerDialog(QStringLiteral("RemoteLoggingDestinationDialog"), [](QDialog& dialog) {
            auto& destination = static_cast<RemoteLoggingDestinationDialog&>(dialog);
            dialog.show();
            QListView* list = destination.GetListView();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            EXPECT_EQ(destination.GetSelection().mType, DestinationType::OpenFile);
            return int(QDialog::Accepted);
        });
    }

    void ExpectHarvestedIntoTheOpenedExperiment(const HarvestPercents& percents)
    {
        EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("LoggedDataKept")).isEmpty());
        EXPECT_EQ(mAsker->RequestsOf(QStringLiteral("LoggedDataHarvested")).size(), 1);
        ASSERT_EQ(ZExperimentControl::Instance()->GetRuns().size(), 1);
        BLEInterface* logger = ConnectedLogger();
        ASSERT_NE(logger, nullptr) << "the logger did not come back";
        EXPECT_EQ(LatestRunValues(SensorOn(logger, 0)), QList<double>({ 1, 2, 3, 4 }));
        EXPECT_EQ(LatestRunValues(SensorOn(logger, 1)), QList<double>({ 5, 6, 7, 8 }));
        ASSERT_GE(percents.mPercents.size(), 3);
        const QList<int> shown = percents.mPercents.mid(1);
        EXPECT_EQ(shown.first(), 0);
        EXPECT_EQ(shown.last(), 100);
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
        EXPECT_TRUE(CommandsOf(*mLogger, { QStringLiteral("DELETE_NVR") }).isEmpty());
        EXPECT_EQ(mWindow->GetRemoteDataController().GetState(), RemoteDataController::Idle);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<AppUnderTest> mApp;
    std::unique_ptr<ScriptedAsker> mAsker;
    std::unique_ptr<SimulatedWirelessSensor> mLogger;
    MainWindow* mWindow = nullptr;
};

TEST_F(RemoteLoggingQuickStart, AQuickStartForAnotherSensorReceivesTheLogsValuesAndKeepsTheLogger)
{
    WirelessLogBuilder log;
    log.Version(1).StartTime(1798761600000).Period(0, 62500).Period(1, 62500);
    log.Samples(0, WirelessLogBuilder::Words({ 1, 2, 3, 4 }));
    log.Samples(1, WirelessLogBuilder::Words({ 5, 6, 7, 8 }));
    log.Block(3, QByteArray(1, '\0'));
    mLogger->SetLogMemory(log.Bytes(), 128);

    // The thermometer's quick start, a file saved with the thermometer connected.
    BLEInterface* thermometer = Connect(1025, QuickStartThermometer);
    ASSERT_TRUE(thermometer && SensorOn(thermometer, 0));
    const int thermometerId = SensorOn(thermometer, 0)->GetDatasheetId();
    ASSERT_NE(thermometerId, 20978);
    const QString quickStart = QuickStarts() + QStringLiteral("/warm.vlm");
    mAsker->AnswerFile(QStringLiteral("SaveExperimentAs"), quickStart);
    ASSERT_TRUE(mWindow->FileSaveAs());
    ASSERT_NO_FATAL_FAILURE(WriteQuickStartIndex(thermometerId, QStringLiteral("warm.vlm")));
    // A new experiment lets the thermometer go; it comes back for the logger's download.
    mWindow->FileNew();
    thermometer = Connect(1025, QuickStartThermometer);
    ASSERT_TRUE(thermometer && SensorOn(thermometer, 0));
    HandOutPostedEvents();

    BLEInterface* logger = Connect(LoggerType, FullLogger);
    ASSERT_TRUE(logger && SensorOn(logger, 0));
    HandOutPostedEvents();
    // The start screen offers the thermometer's quick start.
    WorkbookPageContentScene* scene = mWindow->GetWorkbook()->GetCurrentPageScene();
    WorkbookPageEmptyStartup* start = scene ? scene->GetStartScreen() : nullptr;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(
        start->GetQuickStartIndex().keys(), QList<int> { WorkbookPageEmptyStartup::SensorBoundDeviceId });
    QVector<QuickStartEntry> shown;
    start->CollectQuickStartEntries(shown);
    EXPECT_EQ(shown.size(), 1);
    RemoteDataController& controller = mWindow->GetRemoteDataController();
    const auto answer = QueryLoggedData(*mHub, logger);
    EXPECT_TRUE(answer.mConnect);
    EXPECT_FALSE(answer.mHarvest);

    QStringList offered;
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [](QDialog&) { return 1; });
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingDestinationDialog"), [&](QDialog& dialog) {
        auto& destination = static_cast<RemoteLoggingDestinationDialog&>(dialog);
        RemoteDestinationItemModel& model = *destination.GetModel();
        QModelIndex chosen;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            if (qvariant_cast<DestinationType::Enum>(model.data(index, RemoteDestinationItemModel::TypeRole))
                == DestinationType::QuickStart) {
                offered << QFileInfo(model.data(index, RemoteDestinationItemModel::PathRole).toString())
                               .canonicalFilePath();
                chosen = index;
            }
        }
        if (!chosen.isValid())
            return int(QDialog::Rejected);
        dialog.show();
        QListView* list = destination.GetListView();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(chosen).center());
        return int(QDialog::Accepted);
    });
    mAsker->Answer(QStringLiteral("LoggedDataHarvested"), ZAskButton::Ok);
    HarvestPercents percents(*mHub);
    DeliverHarvestEvents(controller);

    EXPECT_EQ(offered, QStringList { QFileInfo(quickStart).canonicalFilePath() });
    EXPECT_EQ(QFileInfo((*mApp)->GetDocument()->GetFilePath()).canonicalFilePath(),
        QFileInfo(quickStart).canonicalFilePath());
    ExpectHarvestedIntoTheOpenedExperiment(percents);
    FlushDeletesOfLogging();
}

// In the program, the open experiment chosen by the arrow keys: the run holds the log's counts.
TEST_F(RemoteLoggingQuickStart, TheOpenExperimentReceivesTheLogsValues)
{
    WirelessLogBuilder log;
    log.Version(1).StartTime(1798761600000).Period(0, 62500).Period(1, 62500);
    log.Samples(0, WirelessLogBuilder::Words({ 1, 2, 3, 4 }));
    log.Samples(1, WirelessLogBuilder::Words({ 5, 6, 7, 8 }));
    log.Block(3, QByteArray(1, '\0'));
    mLogger->SetLogMemory(log.Bytes(), 128);
    BLEInterface* logger = Connect(LoggerType, FullLogger);
    ASSERT_TRUE(logger && SensorOn(logger, 0) && SensorOn(logger, 1));
    HandOutPostedEvents();
    ASSERT_TRUE(QueryLoggedData(*mHub, logger).mConnect);
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingImportWarningDialog"), [](QDialog&) { return 1; });
    mAsker->AnswerDialog(QStringLiteral("RemoteLoggingDestinationDialog"), [](QDialog& dialog) {
        auto& destination = static_cast<RemoteLoggingDestinationDialog&>(dialog);
        dialog.show();
        QListView* list = destination.GetListView();
        list->setFocus();
        // Down to the file and back up: the open experiment.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(destination.GetSelection().mType, DestinationType::CurrentExperiment);
        return int(QDialog::Accepted);
    });
    mAsker->Answer(QStringLiteral("LoggedDataHarvested"), ZAskButton::Ok);
    DeliverHarvestEvents(mWindow->GetRemoteDataController());

    ASSERT_EQ(ZExperimentControl::Instance()->GetRuns().size(), 1);
    EXPECT_EQ(LatestRunValues(SensorOn(logger, 0)), QList<double>({ 1, 2, 3, 4 }));
    EXPECT_EQ(LatestRunValues(SensorOn(logger, 1)), QList<double>({ 5, 6, 7, 8 }));
    EXPECT_TRUE(logger->IsConnected()) << "the logger stays";
    EXPECT_EQ(mWindow->GetRemoteDataController().GetState(), RemoteDataController::Idle);
    FlushDeletesOfLogging();
}

// An experiment file chosen for the log by a path in another form than the program writes is the file
// opened, and the logger, let go by the open, is connected again and downloaded into it.
TEST_F(RemoteLoggingQuickStart, AnExperimentFileChosenByAPathInAnotherFormReceivesTheLogsValues)
{
    const QString file = QuickStarts() + QStringLiteral("/lab.vlm");
    BLEInterface* logger = SavedFileAndAConnectedLoggerOfEightSamples(file);
    ASSERT_NE(logger, nullptr);
    const auto answer = QueryLoggedData(*mHub, logger);
    ASSERT_TRUE(answer.mConnect);

    AnswerTheDestinationByTheKeysWithAnOpenFile();
    // Through a folder and back, a "." and a doubled separator.
    mAsker->AnswerFile(QStringLiteral("HarvestIntoFile"),
        mFolder.path() + QStringLiteral("/quickstarts/../quickstarts/.//lab.vlm"));
    mAsker->Answer(QStringLiteral("LoggedDataHarvested"), ZAskButton::Ok);
    HarvestPercents percents(*mHub);
    DeliverHarvestEvents(mWindow->GetRemoteDataController());

    EXPECT_EQ(QFileInfo((*mApp)->GetDocument()->GetFilePath()).canonicalFilePath(),
        QFileInfo(file).canonicalFilePath());
    ExpectHarvestedIntoTheOpenedExperiment(percents);
    FlushDeletesOfLogging();
}

// A logger that does not connect again after the open: the user is told that the data are still on it,
// nothing was harvested and nothing erased.
TEST_F(RemoteLoggingQuickStart, ALoggerThatDoesNotComeBackAfterTheOpenKeepsItsData)
{
    const QString file = QuickStarts() + QStringLiteral("/lab.vlm");
    BLEInterface* logger = SavedFileAndAConnectedLoggerOfEightSamples(file);
    ASSERT_NE(logger, nullptr);
    ASSERT_TRUE(QueryLoggedData(*mHub, logger).mConnect);

    AnswerTheDestinationByTheKeysWithAnOpenFile();
    SimulatedBLEDevice* device = mBridgeScanner.Device(FullLogger);
    ASSERT_NE(device, nullptr);
    GoneAtReset gone(*mHub, *device);
    mAsker->AnswerFile(QStringLiteral("HarvestIntoFile"), file);
    mAsker->Answer(QStringLiteral("LoggedDataKept"), ZAskButton::Ok);
    DeliverHarvestEvents(mWindow->GetRemoteDataController());

    EXPECT_EQ(QFileInfo((*mApp)->GetDocument()->GetFilePath()).canonicalFilePath(),
        QFileInfo(file).canonicalFilePath());
    const auto kept = mAsker->RequestsOf(QStringLiteral("LoggedDataKept"));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept.first().mText.contains(FullLogger)) << kept.first().mText.toStdString();
    EXPECT_TRUE(mAsker->RequestsOf(QStringLiteral("LoggedDataHarvested")).isEmpty());
    EXPECT_TRUE(ZExperimentControl::Instance()->GetRuns().isEmpty());
    EXPECT_EQ(ConnectedLogger(), nullptr);
    EXPECT_TRUE(CommandsOf(*mLogger, { QStringLiteral("DELETE_NVR") }).isEmpty());
    EXPECT_EQ(mWindow->GetRemoteDataController().GetState(), RemoteDataController::Idle);
    FlushDeletesOfLogging();
}

} // namespace
