#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/interfaces/sensorbus/StranoLogParser.h"
#include "hardware/interfaces/sensorbus/TolvaneInterface.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/DownloadLoggedDataQueryArgs.h"
#include "hardware/manager/events/EndLoggedDataRunArgs.h"
#include "hardware/manager/events/StartLoggedDataRunArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "tests/hardware/interfaces/sensorbus/StranoLogBuilder.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedHandheldStorage.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int LoggerForceId = 130;
constexpr int LoggerForceMeasurement = 1;

QByteArray LoggerSheet(int sensorId)
{
    QByteArray sheet(16, '\0');
    qToLittleEndian<quint16>(quint16(sensorId), sheet.data());
    return sheet;
}

QDateTime LoggerDate(qint64 milliseconds)
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime).addMSecs(milliseconds);
}

// Answers the download query as told and writes down the run events in order.
class LoggedRunJournal : public ZEventHandlerHost
{
public:
    LoggedRunJournal(OrvikHardware& hub, bool download)
        : mDownload(download)
    {
        hub.OnDownloadLoggedDataQuery.AddHandler(ZTwoArgDelegate(this, &LoggedRunJournal::OnQuery));
        hub.OnStartLoggedDataRun.AddHandler(ZTwoArgDelegate(this, &LoggedRunJournal::OnStart));
        hub.OnEndLoggedDataRun.AddHandler(ZTwoArgDelegate(this, &LoggedRunJournal::OnEnd));
    }
    QStringList mEvents;
    int mQueries = 0;

private:
    void OnQuery(Korvel::IKorvel&, Korvel::DownloadLoggedDataQueryArgs& args)
    {
        ++mQueries;
        args.mDownloadData = mDownload;
        args.mOption = true;
    }
    void OnStart(Korvel::IKorvel&, Korvel::StartLoggedDataRunArgs& args)
    {
        const QDateTime base = LoggerDate(0);
        mEvents << QStringLiteral("start %1 %2 %3")
                       .arg(base.msecsTo(args.mStartTime))
                       .arg(base.msecsTo(args.mEndTime))
                       .arg(args.mOption);
    }
    void OnEnd(Korvel::IKorvel&, Korvel::EndLoggedDataRunArgs&) { mEvents << QStringLiteral("end"); }
    const bool mDownload;
};

// Records what a parse tells, as text.
class TextReader : public StranoLogParser::Reader
{
public:
    void OnRunStart(double start, double end) override
    {
        mEvents << QStringLiteral("run %1 %2").arg(start, 0, 'f', 3).arg(end, 0, 'f', 3);
    }
    void OnSensor(int id) override { mEvents << QStringLiteral("sensor %1").arg(id); }
    void OnPeriod(double seconds) override { mEvents << QStringLiteral("period %1").arg(seconds); }
    void OnValue(int id, double time, double value) override
    {
        mEvents << QStringLiteral("value %1 %2 %3").arg(id).arg(time).arg(value);
    }
    void OnParameters(int id, const double* values, int count) override
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << QString::number(values[i]);
        mEvents << QStringLiteral("parameters %1 [%2]").arg(id).arg(texts.join(QLatin1Char(' ')));
    }
    void OnRawSamples(const quint8*, int length) override { mEvents << QStringLiteral("raw %1").arg(length); }
    QStringList mEvents;
};

QStringList LoggerParse(const QByteArray& bytes, StranoLogParser::Result* result = nullptr)
{
    TextReader reader;
    StranoLogParser parser(reader);
    const StranoLogParser::Result parsed
        = parser.Parse(reinterpret_cast<const quint8*>(bytes.constData()), bytes.size());
    if (result)
        *result = parsed;
    return reader.mEvents;
}

class DataloggerInterface : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        mHub = &CreateHardware();
        mLogger = std::make_shared<SimulatedHandheldStorage>(Maker(), TolvaneInterface::DataloggerProduct, 4);
    }
    void TearDown() override
    {
        if (mInterface)
            mInterface->SetUsbDriver(nullptr);
        StarterCatalogFixture::TearDown();
    }
    // The datalogger's interface object with the simulated device attached (which reads its logs).
    TolvaneInterface& Connect()
    {
        mDriver = Attach(mLogger);
        mInterface = new TolvaneInterface(5);
        mHub->AppendInterface(mInterface);
        EXPECT_TRUE(mInterface->SetUsbDriver(mDriver.get()));
        return *mInterface;
    }
    // The lengths asked of each log read (request 136).
    QVector<int> LogReadLengths() const
    {
        QVector<int> lengths;
        for (const SimulatedUsbDevice::Request& request : mLogger->Requests()) {
            if (request.mIn && request.mRequest == 136)
                lengths << request.mLength;
        }
        return lengths;
    }

    OrvikHardware* mHub = nullptr;
    std::shared_ptr<SimulatedHandheldStorage> mLogger;
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    TolvaneInterface* mInterface = nullptr;
};

// Two logged runs: values of the force sensor at 0 and 2.5 s (one before any sensor selection,
// skipped) with an end record ten seconds on; the second run opens with a tens-of-milliseconds time.
TEST_F(DataloggerInterface, LoggedRunsReachTheConnectedSensorWithTheirStartAndEndEvents)
{
    const QByteArray first = StranoLogBuilder()
                                 .Record(1, "run 1")
                                 .Time(1000, 500)
                                 .Value(LoggerForceMeasurement, 99.0, true)
                                 .Sensor(LoggerForceId)
                                 .Parameters(6, LoggerForceMeasurement, { 3 * 65536, -32768 })
                                 .Value(LoggerForceMeasurement, 2.5, true)
                                 .Time(1003, 0)
                                 .Value(LoggerForceMeasurement, -1.25, false)
                                 .Record(9, QByteArray(2, '\0'))
                                 .Time(1010, 500)
                                 .Bytes();
    const QByteArray second = StranoLogBuilder().Time(2000, 250, true).Sensor(LoggerForceId).Bytes();
    mLogger->SetDataSheets({ LoggerSheet(LoggerForceId), LoggerSheet(0) });
    mLogger->SetLogs({ first, second });
    mLogger->SetSensor(0, SimulatedSensor { LoggerForceId, QByteArray(), QByteArray() });
    // Attached without a listener: the data sheets are read, the logs are not.
    TolvaneInterface& logger = Connect();
    EXPECT_EQ(LogReadLengths(), QVector<int>({ 2, 2 }));
    logger.PollForConnections();
    OrvikSensor* force = logger.GetOrvikChannels()[0]->GetOrvikSensor();
    ASSERT_NE(force, nullptr);
    OrvikMeasurement* measurement = force->FindMeasurementById(LoggerForceMeasurement);
    ASSERT_NE(measurement, nullptr);
    RunListener data(*mHub);
    QVector<double> times;
    QVector<double> values;
    data.Follow(measurement, &times, &values);
    LoggedRunJournal journal(*mHub, true);

    EXPECT_TRUE(logger.RetrieveLoggedStranoData());

    EXPECT_EQ(journal.mEvents,
        QStringList({ QStringLiteral("start 1000500 1010500 1"), QStringLiteral("end"),
            QStringLiteral("start 2000250 0 1"), QStringLiteral("end") }));
    EXPECT_EQ(times, QVector<double>({ 0.0, 2.5 }));
    EXPECT_EQ(values, QVector<double>({ 2.5, -1.25 }));
    EXPECT_EQ(measurement->GetMacro()->GetParam(0), 3.0);
    EXPECT_EQ(measurement->GetMacro()->GetParam(1), -0.5);
}

TEST_F(DataloggerInterface, ASensorNotOnAPortIsMadeByTheHubAndLogsAreReadInPiecesOf4096)
{
    mLogger->SetDataSheets({ LoggerSheet(LoggerForceId) });
    StranoLogBuilder log;
    // A time (10 bytes), a sensor (7) and a text record filling the file to 10000 bytes.
    log.Time(100, 0).Sensor(LoggerForceId).Record(1, QByteArray(10000 - 10 - 7 - 4, 'x'));
    ASSERT_EQ(log.Bytes().size(), 10000);
    mLogger->SetLogs({ log.Bytes() });
    LoggedRunJournal journal(*mHub, true);

    Connect();

    EXPECT_EQ(LogReadLengths(), QVector<int>({ 2, 4096, 4096, 1808 }));
    EXPECT_TRUE(mHub->IsUnconnectedSensorId(LoggerForceId));
    EXPECT_EQ(
        journal.mEvents, QStringList({ QStringLiteral("start 100000 100000 1"), QStringLiteral("end") }));
}

TEST_F(DataloggerInterface, FailingFilesAreSkippedWithTheirLogLines)
{
    const QByteArray good = StranoLogBuilder().Time(10, 0).Bytes();
    struct Case
    {
        const char* name;
        QList<QByteArray> sheets;
        QList<QByteArray> logs;
        bool download;
        std::function<void(SimulatedHandheldStorage&)> fault;
        bool result;
        int queries;
        QStringList events;
        const char* line;
    };
    const QStringList goodRun { QStringLiteral("start 10000 10000 1"), QStringLiteral("end") };
    const QList<Case> cases {
        { "no logs", { LoggerSheet(LoggerForceId) }, {}, true, nullptr, false, 0, {}, nullptr },
        { "no sensor", { LoggerSheet(0) }, { good }, true, nullptr, false, 0, {},
            "RetrieveLoggedStranoData: No valid sensors were found" },
        { "unread sheet", { LoggerSheet(LoggerForceId), LoggerSheet(LoggerForceId) }, { good }, true,
            [](SimulatedHandheldStorage& logger) {
                logger.PushAnswers(136, 0x1001, { QByteArray(1, '\0') });
            },
            true, 1, goodRun, "RetrieveLoggedStranoData: Failed to read sensor ID from datasheet file 0" },
        { "declined", { LoggerSheet(LoggerForceId) }, { good }, false, nullptr, false, 1, {}, nullptr },
        { "too large", { LoggerSheet(LoggerForceId) }, { QByteArray(131073, '\0'), good }, true, nullptr,
            true, 1, goodRun, "RetrieveLoggedStranoData: Failed to get log file size" },
        { "short piece", { LoggerSheet(LoggerForceId) }, { good, good }, true,
            [](SimulatedHandheldStorage& logger) {
                logger.PushAnswers(136, 0x2001, { QByteArray(3, '\0') });
            },
            true, 1, goodRun, "RetrieveLoggedStranoData: Failed to read log file data" },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Another product, so that only the call below reads the logs.
        auto logger = std::make_shared<SimulatedHandheldStorage>(Maker(), 2, 4);
        logger->SetDataSheets(test.sheets);
        logger->SetLogs(test.logs);
        if (test.fault)
            test.fault(*logger);
        auto driver = Attach(logger);
        TolvaneInterface iface(5);
        LoggedRunJournal journal(*mHub, test.download);
        LogCapture log;
        EXPECT_TRUE(iface.SetUsbDriver(driver.get()));
        EXPECT_EQ(iface.RetrieveLoggedStranoData(), test.result);
        EXPECT_EQ(journal.mQueries, test.queries);
        EXPECT_EQ(journal.mEvents, test.events);
        if (test.line)
            EXPECT_TRUE(log.Contains(QString::fromLatin1(test.line))) << log.Lines().join('\n').toStdString();
        iface.SetUsbDriver(nullptr);
    }
}

// Time records and record lengths: the run's end, kept only when it is believable, and cut records.
TEST(StranoLogParser, ReadsTheRunTimesAndCutsRecordsThatRunPastTheBytes)
{
    const QByteArray start = StranoLogBuilder().Time(500, 0).Bytes();
    struct Case
    {
        const char* name;
        QByteArray log;
        QStringList events;
    };
    const QList<Case> cases {
        { "end at the file's end", StranoLogBuilder().Time(500, 0).Time(800, 20).Bytes(),
            { "run 500.000 800.020" } },
        { "no end record", StranoLogBuilder().Time(500, 0).Sensor(7).Bytes(),
            { "run 500.000 500.000", "sensor 7" } },
        { "end too far", StranoLogBuilder().Time(500, 0).Time(2000500, 0).Bytes(),
            { "run 500.000 500.000" } },
        { "end before start", StranoLogBuilder().Time(500, 0).Time(499, 0).Bytes(),
            { "run 500.000 500.000" } },
        { "tens of milliseconds", StranoLogBuilder().Time(500, 30, true).Time(800, 0).Bytes(),
            { "run 500.030 0.000" } },
        { "relative times", StranoLogBuilder().Time(500, 0).Time(501, 500).Value(3, 4.0, false).Bytes(),
            { "run 500.000 500.000", "value 3 1.5 4" } },
        { "short time record", StranoLogBuilder().Record(2, QByteArray(4, '\0')).Bytes(), {} },
        { "parameters capped at 16",
            StranoLogBuilder()
                .Parameters(8, 2, QVector<qint32>(17, 65536))
                .Parameters(7, 2, { 32768 })
                .Bytes(),
            { "parameters 2 [1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1]", "parameters 2 [0.5]" } },
        { "period and raw", StranoLogBuilder().Period(0.25f).Record(0x8001, QByteArray(70000, '\1')).Bytes(),
            { "period 0.25", "raw 70000" } },
        { "cut record", start + QByteArray::fromHex("01000a00") + "abc", { "run 500.000 500.000" } },
        { "cut values", QByteArray::fromHex("05001000") + QByteArray::fromHex("000300000000000000f03f"),
            { "value 3 0 1" } },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(LoggerParse(test.log), test.events);
    }
    LogCapture log;
    StranoLogParser::Result result;
    LoggerParse(start + QByteArray::fromHex("01000a00") + "abc", &result);
    EXPECT_TRUE(result.mCut);
    EXPECT_EQ(result.mRecords, 2);
    EXPECT_TRUE(log.Contains(QStringLiteral("RetrieveLoggedStranoData: Block count too large.")));
}

} // namespace
