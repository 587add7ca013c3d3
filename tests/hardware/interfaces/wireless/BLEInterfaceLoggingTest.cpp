/*
 * Tests logging on wireless devices from start to harvest: the commands that start and stop a log,
 * the capacity estimate, the metadata export, and the download that decodes a log into samples and
 * runs. A builder writes a log in the device's block format along with the counts it holds, a
 * simulated device serves it from its memory, and listeners on the hub record, permit or cancel
 * the work. One fixture patches a two-channel logging device into the shared catalog and restores
 * the catalog afterwards; a second adds the data repository for tests that make runs. A failed or
 * cancelled export leaves an error that the interface's next connection poll turns into a dropped
 * driver.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IConnectedSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/IRepositoryRunControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"
#include "hardware/manager/events/HarvestDataProgressEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"
#include "tests/hardware/interfaces/wireless/WirelessInterfaceFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ble/sensor/WirelessLogBuilder.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

#include <functional>

namespace {

const QString LogPairModel = QStringLiteral("LogPair");
// Has to equal the Interface ID written out in the catalog text below, as the raw string cannot
// use the constant.
constexpr int LogPairType = 1054;
constexpr int LoggedCounterId = 20978;
constexpr quint32 FirstPeriodUs = 62500;
constexpr quint32 SecondPeriodUs = 125000;
constexpr qint64 LogStartMs = 1765000000000;
// Added to the start time, so the log is dated 1765000000250.
constexpr quint32 LogStartOffsetMs = 250;
constexpr int TriggerPreSamples = 3;

// The program's catalog with a two-channel wireless device whose sensors log their raw 16-bit count.
QByteArray CatalogWithLoggingPair()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/datasheets.xml"));
    // An unreadable file gives an empty array and no message of its own; SetUp is where loading is
    // asserted.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray text = file.readAll();
    // The replacement ends with the closing tag it replaces, so the new interface becomes the last
    // one in the list and the XML stays well formed.
    text.replace(
        "</Interfaces>", R"(<Interface ID="1054" NameTag="LogPair" ListNameTag="LogPair" SupportsLogging="1">
      <Channel ID="0" NameTag="WirelessChannel" SensorID="20978"/>
      <Channel ID="1" NameTag="WirelessChannel" SensorID="20978"/>
    </Interface>
  </Interfaces>)");
    // The expectations rest on these values: DataSize 2 gives the two bytes per sample, and the
    // 10Hz default rate gives the 100000 us period sent when no periods are listed.
    text.replace("</Sensors>",
        R"(<Sensor ID="20978" Name="LoggedCounter" Class="1" DefaultRate="10Hz" MaxRate="1000Hz" MinRate="3600s">
      <Measurement ID="0" Name="Count" Type="RawDigital" DataSize="2" MeasType="Voltage" UnitType="V" Visible="1"/>
    </Sensor>
  </Sensors>)");
    return text;
}

// The harvest's progress reports as "-1", "37", "100 finished", "0 finished failed"; the predicate
// picks the report a listener cancels.
class HarvestProgressLog : public ZEventHandlerHost
{
public:
    explicit HarvestProgressLog(OrvikHardware& hub)
    {
        hub.OnHarvestDataProgress.AddHandler(ZTwoArgDelegate(this, &HarvestProgressLog::OnProgress));
    }
    QStringList mLines;
    // The same reports as numbers, because text would sort "100" before "37" when the test checks
    // that progress never goes back.
    QVector<int> mPercents;
    // Left empty, no report is cancelled.
    std::function<bool(const Korvel::HarvestDataProgressEventArgs&)> mCancelWhen;
    // The number of reports up to the cancelled one; 0 without a cancel.
    int mCancelledAt = 0;

private:
    void OnProgress(Korvel::IKorvel&, Korvel::HarvestDataProgressEventArgs& arguments)
    {
        QString line = QString::number(arguments.mPercent);
        if (arguments.mFinished)
            line += QStringLiteral(" finished");
        if (arguments.mFailed)
            line += QStringLiteral(" failed");
        mLines << line;
        mPercents << arguments.mPercent;
        // The report is recorded before it is cancelled, so the cancelled one is part of the
        // count: cancelling the third report gives 3. If the list is longer than that at the end,
        // something was reported after the cancel.
        if (mCancelWhen && mCancelWhen(arguments)) {
            arguments.mCancel = true;
            mCancelledAt = mLines.size();
        }
    }
};

// Says yes to the hub's question whether logged data is to be downloaded, as the controller does
// while it harvests.
class DownloadAgreement : public ZEventHandlerHost
{
public:
    explicit DownloadAgreement(OrvikHardware& hub)
    {
        hub.OnDownloadLoggedDataQuery.AddHandler(ZTwoArgDelegate(this, &DownloadAgreement::OnQuery));
    }

private:
    void OnQuery(Korvel::IKorvel&, Korvel::DownloadLoggedDataQueryArgs& arguments)
    {
        arguments.mDownloadData = true;
    }
};

// The fixture log and the samples it holds: channel 0 every 62.5 ms, channel 1 every 125 ms (binary
// fractions, so the times are exact), the trigger on channel 0's period three samples in.
struct FixtureLog
{
    WirelessLogBuilder mLog;
    // The counts of each channel in the order written, joined across blocks, with the sample that
    // is cut between two blocks counted once.
    QVector<int> mCounts[2];
};

// Writes the log and the expected counts side by side, so the tests compare the decoder's result
// with what was put in and need no second decoder. Channel 0 ends up with 873 samples and channel
// 1 with 503.
FixtureLog MakeFixtureLog()
{
    FixtureLog fixture;
    WirelessLogBuilder& log = fixture.mLog;
    log.Version(1).StartTime(LogStartMs).StartOffset(LogStartOffsetMs);
    log.Period(0, FirstPeriodUs).Period(1, SecondPeriodUs).Trigger(1, 0, 0, 100, TriggerPreSamples, 50);
    // The channels count through ranges that do not meet, 0 to 872 and 30000 to 30502, so a sample
    // decoded into the wrong channel, lost or doubled shows up as a wrong value.
    int next[2] = { 0, 30000 };
    // Makes the next counts of a channel, notes them as expected and returns their bytes. Each
    // call moves the channel's counter on, so the bytes must go into the log in the order of the
    // calls.
    const auto samples = [&](int channel, int count) {
        QVector<int> counts;
        for (int i = 0; i < count; ++i)
            counts << next[channel]++;
        fixture.mCounts[channel] += counts;
        return WirelessLogBuilder::Words(counts);
    };
    // Channel 0's last sample of this block is cut: its second byte opens the next block of channel 0.
    QByteArray first = samples(0, 100);
    // The 100 samples are 200 bytes, of which 199 go in here. A block of channel 1 follows before
    // the missing byte arrives, so the decoder has to keep half a sample for each channel
    // separately.
    log.Samples(0, first.left(first.size() - 1));
    log.Samples(1, samples(1, 128));
    log.Samples(0, first.right(1) + samples(0, 20));
    // A sample across offset 1024, where a burst of any size ends.
    log.PadTo(1011);
    log.Samples(0, samples(0, 6));
    // Block lengths change every round, 60 to 65 samples against 127 to 122, so that blocks and
    // bursts do not fall into step. The 2244 bytes of samples written here also carry the log past
    // 2048 bytes.
    for (int round = 0; round < 6; ++round) {
        log.Samples(1, samples(1, 60 + round));
        log.Samples(0, samples(0, 127 - round));
    }
    log.Block(3, QByteArray(1, '\0'));
    return fixture;
}

class WirelessLogging : public WirelessInterface
{
protected:
    void SetUp() override
    {
        WirelessInterface::SetUp();
        QByteArray catalog = CatalogWithLoggingPair();
        // The buffer reads from the local array without copying it, so the array has to live until
        // the catalog is loaded.
        QBuffer buffer(&catalog);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
        // Maps the model part of a device name to the interface type, so that a device called
        // "LogPair 300-054" is taken for type 1054.
        SetBLEModelNames({ { LogPairModel, LogPairType } });
    }
    void TearDown() override
    {
        WirelessInterface::TearDown();
        // The catalog is shared by the whole test process. Loading it afresh keeps the patched
        // device out of the tests that follow.
        ZDatasheetCatalog::Instance().Load();
    }

    // A device of its own for each call, its log memory holding the log.
    BLEInterface* Pair(
        SimulatedWirelessSensor*& device, const QByteArray& log, int memoryKiB = 128, int reportedLength = -1)
    {
        // The number rises with every call, giving "LogPair 300-054", then "LogPair 301-054", so
        // two devices in one test stay distinct.
        const QString name = QStringLiteral("%1 %2-054").arg(LogPairModel).arg(300 + mPairs++);
        // Only the latest name is kept, so Reconnect serves the device of the last call to Pair.
        mLastName = name;
        device = &AddSensor(name, 2);
        // The log is in place before the connection is made, so whatever connecting reads already
        // sees it.
        device->SetLogMemory(log, memoryKiB, reportedLength);
        BLEInterface* iface = Connect(LogPairType, name);
        // An expectation and not an assertion, because assertions can only leave functions that
        // return nothing. Callers therefore assert that the pointer is not null.
        EXPECT_TRUE(iface && SensorOn(iface, 0) && SensorOn(iface, 1));
        return iface;
    }
    // The region-4 addresses of the burst copies the device was asked for.
    static QVector<quint32> LogBursts(const SimulatedWirelessSensor& device)
    {
        QVector<quint32> addresses;
        for (const SimulatedWirelessSensor::Command& command : device.Commands()) {
            // The first payload byte holds the region together with a fill flag, which is masked
            // off before comparing. The four bytes after it are the address, lowest byte first;
            // shorter payloads are passed over.
            if (command.mCode == OrvikBLEProtocol::XFER_BURST_RAM && command.mPayload.size() >= 7
                && (quint8(command.mPayload[0]) & ~OrvikBLEProtocol::BurstRamFill)
                    == OrvikBLEProtocol::LogRegion)
                addresses << qFromLittleEndian<quint32>(command.mPayload.constData() + 1);
        }
        return addresses;
    }

    // Connects the interface to its device again after a failure dropped the driver.
    bool Reconnect(BLEInterface* iface)
    {
        if (iface->GetBleDriver())
            return true;
        if (!iface->ConnectToHardware(mLastName))
            return false;
        // The device's answers have to arrive before the poll that reads them; only then can the
        // sensors be back on both channels.
        SettleDevices();
        iface->PollForConnections();
        return SensorOn(iface, 0) && SensorOn(iface, 1);
    }

    int mPairs = 0;
    QString mLastName;
};

// The repository beside the hub, for the runs a harvest makes.
class WirelessHarvest : public WirelessLogging
{
protected:
    void SetUp() override
    {
        WirelessLogging::SetUp();
        ASSERT_TRUE(mStaging.isValid());
        // The staging folder and its subfolders are set up before the repository is created.
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZDataRepository::CreateInstance();
    }
    void TearDown() override
    {
        // Taken down in the reverse order of the set-up, the repository before the hub it stands
        // beside.
        ZDataRepository::DestroyInstance();
        WirelessLogging::TearDown();
    }
    static ZDataSet* CountsOfRun(OrvikSensor* sensor, int run)
    {
        // Goes from the sensor's measurement to the repository's data source with the same id, and
        // from there to the data set of the run's row. A missing link anywhere gives null, which
        // the caller asserts against.
        OrvikMeasurement* counts = sensor->FindMeasurementById(0);
        auto* mirror = counts
            ? dynamic_cast<ZSensorMeasurement*>(ZDataRepository::Instance()->GetDataSource(counts->GetEUID()))
            : nullptr;
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
        return mirror && !runId.isNull() ? mirror->LookupDataSet(runId) : nullptr;
    }

    // The folder is deleted with the fixture object, which happens after TearDown has destroyed
    // the repository.
    QTemporaryDir mStaging;
};

} // namespace

TEST_F(WirelessHarvest, AFixtureLogHarvestedFromTheSensorMakesARunEqualToItBitForBit)
{
    const FixtureLog fixture = MakeFixtureLog();
    // Bursts end at offset 1024 whatever their size, so a log longer than 2048 bytes takes at
    // least three of them.
    ASSERT_GT(fixture.mLog.Size(), 2048);
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Pair(device, fixture.mLog.Bytes());
    ASSERT_NE(iface, nullptr);
    OrvikSensor* sensors[] = { SensorOn(iface, 0), SensorOn(iface, 1) };
    HarvestProgressLog progress(Hub());
    DownloadAgreement agreement(Hub());

    // As the harvest does: the channels' set-up first, so that the run is made at the logged periods.
    ASSERT_TRUE(Hub().ExportLoggedData({ sensors[0], sensors[1] }, true));
    // The set-up export above has read from the log already. Clearing its commands leaves only the
    // harvest's own bursts to be counted.
    device->ClearCommands();
    ZData::IRepositoryRunControl* runs = ZDataRepository::RunControl();
    ASSERT_NE(runs, nullptr);
    // The run has to be open while the samples come in, and closed before it is read. The 1 is the
    // run number looked up below.
    runs->BeginHarvest({ sensors[0], sensors[1] }, 1, QStringLiteral("Run 1"));
    ASSERT_TRUE(Hub().HarvestLoggedData({ sensors[0], sensors[1] }, 60000));
    runs->FinishHarvest();

    // Every channel's counts at their logged times, shifted to the trigger three samples in.
    const double triggerTime = FirstPeriodUs / 1000000.0 * TriggerPreSamples;
    // 0.0625 s and 0.125 s, with the trigger at 3 * 0.0625 = 0.1875 s. Both channels thus start at
    // -0.1875, and channel 0 reaches 0 at its fourth sample.
    const double periods[] = { FirstPeriodUs / 1000000.0, SecondPeriodUs / 1000000.0 };
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        ZDataSet* data = CountsOfRun(sensors[channel], 1);
        ASSERT_NE(data, nullptr);
        const QVector<int>& counts = fixture.mCounts[channel];
        ASSERT_EQ(data->GetCount(), uint32_t(counts.size()));
        for (int i = 0; i < counts.size(); ++i) {
            ZDataValue time;
            ZDataValue value;
            ASSERT_EQ(data->GetIndependentValue(uint32_t(i), time), ZData::NoError);
            ASSERT_EQ(data->GetValue(uint32_t(i), value), ZData::NoError);
            // Compared without a tolerance, which works because every term is exact in binary:
            // sample 2 of channel 1 stands at 2 * 0.125 - 0.1875 = 0.0625.
            ASSERT_EQ(time.GetValue(), i * periods[channel] - triggerTime) << "sample " << i;
            ASSERT_EQ(value.GetValue(), double(counts[i])) << "sample " << i;
        }
    }
    // The date is that of the log's start; the shift to the trigger changes the sample times and
    // not this value.
    EXPECT_EQ(iface->GetLogStartTime(), LogStartMs + LogStartOffsetMs);
    qint64 datedMs = 0;
    ASSERT_TRUE(ZData::IConnectedSensors::Current()->GetLoggingStartMs(*sensors[1], datedMs));
    EXPECT_EQ(datedMs, LogStartMs + LogStartOffsetMs) << "the run is dated by the log";
    // The whole log came over in bursts, in order; the progress climbed to a clean end.
    const QVector<quint32> bursts = LogBursts(*device);
    ASSERT_FALSE(bursts.isEmpty());
    EXPECT_EQ(bursts.first(), 0u);
    // The first burst starts at 0, so the address of the second is the burst size. This keeps the
    // test free of a fixed size.
    const int blockSize = int(bursts.size() > 1 ? bursts[1] : fixture.mLog.Size());
    // Rounded up, since the last burst may be partly filled: 2300 bytes in bursts of 1024 would
    // take (2300 + 1023) / 1024 = 3.
    EXPECT_EQ(bursts.size(), (fixture.mLog.Size() + blockSize - 1) / blockSize);
    ASSERT_GE(progress.mLines.size(), 3);
    EXPECT_EQ(progress.mLines.first(), QStringLiteral("-1"));
    EXPECT_EQ(progress.mLines.last(), QStringLiteral("100 finished"));
    // Equal neighbours are allowed; only a step back fails. The opening -1 sorts before all real
    // percentages.
    EXPECT_TRUE(std::is_sorted(progress.mPercents.cbegin(), progress.mPercents.cend()));
    EXPECT_EQ(progress.mLines.filter(QStringLiteral("finished")).size(), 1);
    EXPECT_TRUE(progress.mLines.filter(QStringLiteral("failed")).isEmpty());
}

TEST_F(WirelessHarvest, AListenersCancelFailsTheHubsHarvest)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Pair(device, MakeFixtureLog().mLog.Bytes());
    ASSERT_NE(iface, nullptr);
    HarvestProgressLog progress(Hub());
    // Lets the opening -1 pass and cancels the first report that carries a real percentage.
    progress.mCancelWhen = [](const Korvel::HarvestDataProgressEventArgs& p) { return p.mPercent >= 0; };
    DownloadAgreement agreement(Hub());
    EXPECT_FALSE(Hub().HarvestLoggedData({ SensorOn(iface, 0) }, 60000));
    // The second line is taken from the result itself, so the check is that there are exactly two
    // reports, the first being -1. With one report only, value(1) is an empty string and the
    // lengths differ.
    EXPECT_EQ(progress.mLines, (QStringList { "-1", progress.mLines.value(1) }));
    // Cancelled at the download's first report, its start at 0, before any burst was read.
    EXPECT_TRUE(LogBursts(*device).isEmpty()) << "the download went on past the cancel";
    // Lets the interface deal with the error the cancelled download left before the fixture is
    // taken down.
    iface->PollForConnections();
}

// Two devices' logs one after the other, each interface once; the first failure ends the download
// before the next device is asked.
TEST_F(WirelessLogging, TheHubHarvestsEachInterfaceInTurnAndStopsAtTheFirstFailure)
{
    const FixtureLog fixture = MakeFixtureLog();
    SimulatedWirelessSensor* devices[2] = {};
    BLEInterface* ifaces[2]
        = { Pair(devices[0], fixture.mLog.Bytes()), Pair(devices[1], fixture.mLog.Bytes()) };
    ASSERT_TRUE(ifaces[0] && ifaces[1]);
    DownloadAgreement agreement(Hub());
    // Interface 1 comes first and appears twice, around interface 0. Each must still be harvested
    // once, in the order of first appearance.
    const QVector<Korvel::ISensor*> logged { SensorOn(ifaces[1], 1), SensorOn(ifaces[0], 0),
        SensorOn(ifaces[1], 0) };
    ASSERT_TRUE(Hub().HarvestLoggedData(logged, 60000));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // One stop command per device shows that the second sensor of interface 1 did not start
        // another export.
        EXPECT_EQ(CommandsOf(*devices[i], { QStringLiteral("LOG_STOP") }).size(), 1);
        EXPECT_EQ(SensorOn(ifaces[i], 0)->GetSampleCount(), fixture.mCounts[0].size());
        // Channel 1 of interface 0 was not in the list, yet it has its samples, because an export
        // decodes the whole log of an interface.
        EXPECT_EQ(SensorOn(ifaces[i], 1)->GetSampleCount(), fixture.mCounts[1].size());
        devices[i]->ClearCommands();
    }
    // Device 1 is the first to be asked, so its failure has to keep device 0 from being read at
    // all.
    devices[1]->FailCommand(OrvikBLEProtocol::XFER_BURST_RAM, 2);
    EXPECT_FALSE(Hub().HarvestLoggedData(logged, 60000));
    // The one request is the copy that failed; it is neither repeated nor followed by the next.
    EXPECT_EQ(LogBursts(*devices[1]).size(), 1);
    EXPECT_TRUE(LogBursts(*devices[0]).isEmpty()) << "the device after the failure is not asked";
    ifaces[1]->PollForConnections();
}

TEST_F(WirelessLogging, CancelledFailedAndEmptyExportsEndAsTheirReportsSay)
{
    const QByteArray log = MakeFixtureLog().mLog.Bytes();
    using Progress = Korvel::HarvestDataProgressEventArgs;
    const struct
    {
        const char* mName;
        int mMemoryKiB;
        // The length the device claims for its log, -1 where the case is not about it. With 1024
        // bytes of memory a claim of 1124 still reads the memory, while 1125 reads nothing and the
        // export nevertheless succeeds.
        int mReportedLength;
        // The cases tell the phases apart by percentage: below 50 the log is being downloaded,
        // above 50 it is being decoded.
        std::function<bool(const Progress&)> mCancelWhen;
        bool mFailCopy;
        // Also decides the state after the next connection poll: the driver stays after a success
        // and is gone after a failure.
        bool mExported;
        // -1: not looked at.
        int mBursts;
        // Empty: the cancelled report is the last.
        QString mLast;
    } cases[] = {
        { "a log of 2 bytes", 128, 2, {}, false, true, 0, "100 finished" },
        { "a length past the memory by 101", 1, 1024 + 101, {}, false, true, 0, "100 finished" },
        { "a length past the memory by 100 reads the memory", 1, 1024 + 100, {}, false, true, 1024,
            "100 finished" },
        { "cancelled in the download", 128, -1,
            [](const Progress& p) { return p.mPercent > 0 && p.mPercent < 50; }, false, false, 1, {} },
        { "cancelled in the decoding", 128, -1,
            [](const Progress& p) { return p.mPercent > 50 && !p.mFinished; }, false, false, -1, {} },
        { "cancelled at the end", 128, -1, [](const Progress& p) { return p.mFinished; }, false, false, -1,
            {} },
        { "a failed burst copy", 128, -1, {}, true, false, 1, "0 finished failed" },
    };
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Pair(device, log);
    ASSERT_NE(iface, nullptr);
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // The case before may have failed and lost its driver, so every case starts from a
        // connected interface.
        ASSERT_TRUE(Reconnect(iface));
        device->SetLogMemory(log, testCase.mMemoryKiB, testCase.mReportedLength);
        // Zero takes the failure back, so a case that does not want one is unaffected by earlier
        // settings.
        device->FailCommand(OrvikBLEProtocol::XFER_BURST_RAM, testCase.mFailCopy ? 2 : 0);
        device->ClearCommands();
        HarvestProgressLog progress(Hub());
        progress.mCancelWhen = testCase.mCancelWhen;
        LogCapture messages;
        EXPECT_EQ(iface->ExportLogData(false), testCase.mExported);
        ASSERT_FALSE(progress.mLines.isEmpty());
        EXPECT_EQ(progress.mLines.first(), QStringLiteral("-1"));
        if (testCase.mLast.isEmpty()) {
            // If the cancel never came, the position is still 0 and the check fails too, because
            // the list is known not to be empty.
            EXPECT_EQ(progress.mCancelledAt, progress.mLines.size()) << "nothing follows a cancel";
        } else {
            EXPECT_EQ(progress.mLines.last(), testCase.mLast) << progress.mLines.join(',').toStdString();
            EXPECT_EQ(progress.mLines.filter(QStringLiteral("finished")).size(), 1);
        }
        const QVector<quint32> bursts = LogBursts(*device);
        // In this column 1024 is not a number of bursts but the bytes of memory to be read. The
        // last burst must start one burst before the end: with four bursts of 256 bytes that is
        // 1024 - 256 = 768.
        if (testCase.mBursts == 1024) {
            ASSERT_FALSE(bursts.isEmpty());
            EXPECT_EQ(bursts.last(), 1024u - 1024u / quint32(bursts.size())) << "the memory is read, no more";
        } else if (testCase.mBursts >= 0) {
            EXPECT_EQ(bursts.size(), testCase.mBursts);
        }
        if (testCase.mFailCopy)
            EXPECT_TRUE(messages.Contains("Failed to copy burst of"))
                << messages.Lines().join('\n').toStdString();
        // A failed export leaves the error for the interface's next poll, which drops the driver.
        iface->PollForConnections();
        // The driver must be gone exactly when the export failed, so both directions are checked
        // at once.
        EXPECT_EQ(iface->GetBleDriver() == nullptr, !testCase.mExported);
    }
}

TEST_F(WirelessLogging, AMetadataExportReadsOneBurstAndLearnsTheChannelsSetUp)
{
    WirelessLogBuilder log;
    log.Version(1).Period(0, FirstPeriodUs).Period(1, 0);
    log.Samples(0, WirelessLogBuilder::Words({ 1, 2, 3 }));
    // Long enough that reading all of it would take several bursts, which makes the single burst
    // below meaningful.
    log.PadTo(3000);
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Pair(device, log.Bytes());
    ASSERT_NE(iface, nullptr);
    HarvestProgressLog progress(Hub());
    OrvikSensor* first = SensorOn(iface, 0);
    OrvikSensor* second = SensorOn(iface, 1);
    // Taken before the export, because the check is that the number does not change, whatever it
    // was.
    const int counted = first->GetSampleCount();

    // Two sensors of one interface: one export.
    EXPECT_TRUE(Hub().ExportLoggedData({ first, second, first }, true));
    EXPECT_EQ(LogBursts(*device), QVector<quint32> { 0 });
    // Reading the set-up alone leaves a running log going, and it sends no progress reports
    // either.
    EXPECT_EQ(CommandsOf(*device, { QStringLiteral("LOG_STOP") }), QStringList());
    EXPECT_TRUE(progress.mLines.isEmpty());
    // The logged 62500 us, given here in seconds.
    EXPECT_EQ(first->GetSamplePeriod(true), 0.0625);
    EXPECT_TRUE(first->IsOn());
    EXPECT_FALSE(second->IsOn()) << "a zero logged period turns the sensor off";
    EXPECT_EQ(first->GetSampleCount(), counted) << "no sample is decoded";
}

TEST_F(WirelessLogging, StartingAndStoppingLoggingSendsThePeriodsTheMarkAndTheStart)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Pair(device, QByteArray());
    ASSERT_NE(iface, nullptr);
    // Keeps these commands in the order sent and ignores the rest. The stop commands are included
    // so that one sent during a start would show up as a difference.
    const QStringList logging { QStringLiteral("SET_SAMPLE_PERIOD"), QStringLiteral("WRITE_NVR"),
        QStringLiteral("LOG_START"), QStringLiteral("LOG_STOP"), QStringLiteral("DELETE_NVR") };
    const struct
    {
        const char* mName;
        // In microseconds here, whereas GetLogCapacity takes its periods in seconds.
        QVector<double> mPeriods;
        bool mSecondOn;
        bool mFlag;
        // Without the LOG_START that ends each sequence, because its payload holds the current
        // time and is checked separately.
        QStringList mCommands;
    } cases[] = {
        { "a period per channel", { 62500, 125000 }, true, true,
            { "SET_SAMPLE_PERIOD ch0 62500us size=2", "SET_SAMPLE_PERIOD ch1 125000us size=2",
                "WRITE_NVR 1f 00 01" } },
        { "a sensor turned off logs nothing", { 62500, 125000 }, false, false,
            { "SET_SAMPLE_PERIOD ch0 62500us size=2", "SET_SAMPLE_PERIOD ch1 0us size=2",
                "WRITE_NVR 1f 00 01" } },
        { "no list: channel 0 at its own period", {}, true, false,
            { "SET_SAMPLE_PERIOD ch0 100000us size=2", "WRITE_NVR 1f 00 01" } },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        // Done before the commands are cleared, so that anything sent by switching the sensor does
        // not count.
        SensorOn(iface, 1)->SetUserTurnedOn(testCase.mSecondOn);
        device->ClearCommands();
        // The device is given the host's clock, so the start time can only be checked to lie
        // between readings taken before and after the call.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        ASSERT_TRUE(iface->StartDataLogging(testCase.mPeriods, testCase.mFlag));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QStringList sent = CommandsOf(*device, logging);
        ASSERT_FALSE(sent.isEmpty());
        // Removes the last command as it checks it. The start has to come after the periods and
        // the mark for new data.
        EXPECT_TRUE(sent.takeLast().startsWith(QLatin1String("LOG_START")));
        EXPECT_EQ(sent, testCase.mCommands);
        const QVector<QByteArray> starts = device->Payloads(OrvikBLEProtocol::LOG_START);
        ASSERT_EQ(starts.size(), 1);
        // Eight bytes of start time in milliseconds, lowest byte first, then one byte for the
        // flag.
        ASSERT_EQ(starts[0].size(), 9);
        const qint64 startMs = qFromLittleEndian<qint64>(starts[0].constData());
        EXPECT_GE(startMs, before);
        EXPECT_LE(startMs, after);
        EXPECT_EQ(starts[0][8], char(testCase.mFlag ? 1 : 0));
    }
    device->ClearCommands();
    EXPECT_TRUE(iface->StopDataLogging());
    EXPECT_EQ(CommandsOf(*device, logging), (QStringList { "LOG_STOP", "DELETE_NVR 1f 00" }));
    EXPECT_TRUE(device->Nvr(OrvikBLEProtocol::NewDataRecord).isEmpty());

    const struct
    {
        int mCommand;
        const char* mMessage;
    } failures[] = {
        { OrvikBLEProtocol::WRITE_NVR, "StartDataLogging: Failed to indicate new logged data" },
        { OrvikBLEProtocol::LOG_START, "StartDataLogging: Failed to start logging" },
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.mMessage);
        device->FailCommand(failure.mCommand, 2);
        LogCapture messages;
        EXPECT_FALSE(iface->StartDataLogging({ 62500, 125000 }, false));
        EXPECT_TRUE(messages.Contains(failure.mMessage)) << messages.Lines().join('\n').toStdString();
        // Lets the command succeed again, so that the next round fails at its own command and not
        // at this one.
        device->FailCommand(failure.mCommand, 0);
    }

    // A stop or a clearing of the mark that the device refuses is a failure; a refused stop leaves
    // the data marked as new, to be asked about again.
    ASSERT_TRUE(iface->StartDataLogging({ 62500, 125000 }, false));
    // The refused stop comes first: it leaves the mark on the device, so the second round still
    // has a mark whose deletion can be refused.
    for (int command : { int(OrvikBLEProtocol::LOG_STOP), int(OrvikBLEProtocol::DELETE_NVR) }) {
        SCOPED_TRACE(command);
        device->FailCommand(command, 2);
        LogCapture messages;
        EXPECT_FALSE(iface->StopDataLogging());
        EXPECT_TRUE(messages.Contains("StopDataLogging: Failed"))
            << messages.Lines().join('\n').toStdString();
        if (command == OrvikBLEProtocol::LOG_STOP)
            EXPECT_FALSE(device->Nvr(OrvikBLEProtocol::NewDataRecord).isEmpty());
        device->FailCommand(command, 0);
    }
    // With both commands accepted again the stop goes through, so an earlier refusal does not
    // block a later attempt.
    EXPECT_TRUE(iface->StopDataLogging());
}

// Every sample costs 4 bytes, so a channel uses 4 divided by its period in bytes a second. The 128
// KiB are 131072 bytes, and at 64 + 32 = 96 bytes a second they last 1365 whole seconds.
TEST_F(WirelessLogging, TheLogCapacityIsTheMemoryOverTheActiveChannelsBytesPerSecond)
{
    SimulatedWirelessSensor* device = nullptr;
    BLEInterface* iface = Pair(device, QByteArray(), 128);
    ASSERT_NE(iface, nullptr);
    const struct
    {
        const char* mName;
        // In seconds. A listed period decides alone whether its channel counts; only an empty list
        // falls back on the sensors' own state and rate.
        QVector<double> mPeriods;
        bool mSecondOn;
        int mSeconds;
    } cases[] = {
        // (2 bytes + 2) per sample: 64 + 32 bytes a second.
        { "listed periods", { 0.0625, 0.125 }, true, 131072 / 96 },
        { "the sensors' own 10 Hz", {}, true, 131072 / 80 },
        { "a listed period logs a sensor that is off now", { 0.0625, 0.125 }, false, 131072 / 96 },
        { "a zero period leaves a sensor that is on out", { 0.0625, 0.0 }, true, 131072 / 64 },
        { "no period, no sensor on: nothing", { 0.0, 0.0 }, true, 0 },
        { "not a number counts nothing", { std::nan(""), 0.125 }, true, 131072 / 32 },
        { "unlisted, by the sensors' own states", {}, false, 131072 / 40 },
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        SensorOn(iface, 1)->SetUserTurnedOn(testCase.mSecondOn);
        EXPECT_EQ(iface->GetLogCapacity(testCase.mPeriods), testCase.mSeconds);
    }
    // Depends on the last case above, which leaves the second sensor off: only channel 0 counts,
    // at 10 samples of 4 bytes a second, which gives 3276 seconds.
    EXPECT_EQ(iface->GetDefaultLoggingCapacity(), 131072 / 40);
}
