#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/recording/RecordedRun.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/RunListener.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedSensorBusInterface.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/app/VelmarinDocument.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/HardwareNames.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>
#include <memory>

namespace {

constexpr int VoltageProbe = 3006;
constexpr int ForceSensor = 130;
constexpr qint64 RecordMs = 2000;
constexpr double PeriodSeconds = 0.001;
constexpr int Samples = int(RecordMs / 1000.0 / PeriodSeconds);

// The "Params" of a measurement of a catalog sensor, its kind and input checked first.
QVector<double> DatasheetParams(int sensor, int measurement, const char* type, const char* inputs)
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    EXPECT_EQ(catalog.GetMeasurementAttribute(sensor, measurement, QStringLiteral("Type")), type);
    EXPECT_EQ(catalog.GetMeasurementAttribute(sensor, measurement, QStringLiteral("Inputs")), inputs);
    QVector<double> params;
    for (const QString& part : catalog.GetMeasurementAttribute(sensor, measurement, QStringLiteral("Params"))
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts))
        params << part.toDouble();
    return params;
}

// A simulated interface plugged into the bus, connected by the hub, its sensor identified, recorded by
// the controller at 1 kHz for 2 s of test time, kept by the program's document across a save, a new
// experiment and an open.
class DeviceToFileTest : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mStaging.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        ZNumberedObjectID::ResetNumberBook();
        // Runs are named as the program's start-up has them named.
        Namespaces::ZNamespaceFactory::Install(std::make_unique<Namespaces::ZNamespaceFactory>());
        Namespaces::ZNamespaceFactory::Instance().RegisterNamespace(
            RunNamespaceName, QStringLiteral("Run %1"), true);
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        ASSERT_TRUE(mFolder.isValid());
        mDocument = std::make_unique<VelmarinDocument>(ProgramServicesWithoutUser(mWarnings), mFolder.path());
    }
    void TearDown() override
    {
        mDocument.reset();
        mControl->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::DestroyInstance();
        Namespaces::ZNamespaceFactory::Install(std::make_unique<Namespaces::ZNamespaceFactory>());
        StarterCatalogFixture::TearDown();
    }

    // The hub's connection poll finds the plugged device and then the sensor on it.
    OrvikSensor* ConnectAndIdentify(std::function<void()> plugSensor)
    {
        mHub->PollForConnections();
        EXPECT_EQ(mHub->GetInterfaces().size(), 1);
        if (mHub->GetInterfaces().size() != 1 || !mHub->GetInterfaces().first()->IsConnected())
            return nullptr;
        plugSensor();
        mHub->PollForConnections();
        for (Korvel::ISensor* sensor : mHub->GetSensors()) {
            if (auto* own = dynamic_cast<OrvikSensor*>(sensor))
                return own;
        }
        return nullptr;
    }
    // Records a new run at 1 kHz: the clock moves to the device's first sample, then on in 10 ms
    // steps with a data poll after each; the polls go on until every due sample is published.
    int Record(OrvikMeasurement* followed, std::function<qint64()> streamStartNs)
    {
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(1000.0, int32_t(SamplingRate::Hertz)));
        RunListener listener(*mHub);
        listener.Follow(followed, &mPublishedTimes, &mPublishedValues);
        ZNumberedObjectID run;
        EXPECT_TRUE(mControl->RecordNewRun(run));
        const qint64 wait = streamStartNs() - mClock->NowNs();
        if (wait > 0)
            mClock->AdvanceNs(wait);
        for (qint64 step = 0; step < RecordMs / 10; ++step) {
            mClock->AdvanceMs(10);
            mHub->PollForData();
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                return mPublishedValues.size() >= Samples;
            },
            5000));
        mControl->Stop();
        EXPECT_TRUE(listener.mErrors.isEmpty()) << listener.mErrors.join('\n').toStdString();
        return run.GetNumber();
    }
    // The run's sampling periods by sensor, as recorded.
    static QVariantMap RecordedPeriods(const QUuid& runId)
    {
        QVariant periods;
        ZDataRepository::GetDataParameterManager()->GetParameterValue(
            periods, runId, BuiltInParameterIds[SamplingRatesParameter]);
        return periods.toMap();
    }
    ZSensorMeasurement* Mirror(OrvikMeasurement* measurement) const { return Mirror(measurement->GetEUID()); }
    static ZSensorMeasurement* Mirror(const QUuid& measurement)
    {
        return dynamic_cast<ZSensorMeasurement*>(ZDataRepository::Instance()->GetDataSource(measurement));
    }
    // The values of a recorded run against the value each sample should have, worked out apart from
    // the program's own conversion: the published values could share a wrong one.
    static void ExpectValues(const RecordedRun& recorded, const std::function<double(int)>& expected)
    {
        ASSERT_EQ(recorded.mValues.size(), Samples);
        for (int i = 0; i < recorded.mValues.size(); ++i)
            ASSERT_NEAR(recorded.mValues[i], expected(i), 1e-9) << "sample " << i;
    }
    // Save, a new experiment with the sensor still plugged in, and an open of the saved file: the run
    // comes back bit for bit with the values the device's sensor published, its name and its rate.
    // The next run, recorded from the sensor bound again, goes into the same measurement beside it.
    void ExpectRunSurvivesTheFile(OrvikSensor* sensor, OrvikMeasurement* measurement, int run,
        std::function<qint64()> streamStartNs, const std::function<double(int)>& expected)
    {
        ASSERT_NE(Mirror(measurement), nullptr);
        const QUuid runId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(run));
        const RecordedRun recorded = RecordedRun::Read(*Mirror(measurement), runId);
        ASSERT_EQ(recorded.mValues.size(), mPublishedValues.size());
        ASSERT_EQ(recorded.mValues.size(), Samples);
        for (int i = 0; i < recorded.mValues.size(); ++i) {
            ASSERT_TRUE(SameBits(recorded.mValues[i], mPublishedValues[i])) << "sample " << i;
            ASSERT_NEAR(recorded.mTimes[i], i * PeriodSeconds, 1e-9) << "sample " << i;
        }
        ASSERT_NO_FATAL_FAILURE(ExpectValues(recorded, expected));
        const QVariantMap periods = RecordedPeriods(runId);
        ASSERT_EQ(periods, (QVariantMap { { sensor->GetEUID().toString(), PeriodSeconds } }));
        const QString runName = mControl->GetRunNameByNumber(run);
        ASSERT_EQ(runName, QStringLiteral("Run 1"));

        const QString path = mFolder.filePath(QStringLiteral("device.vlm"));
        const QUuid sensorId = sensor->GetEUID();
        const QUuid measurementId = measurement->GetEUID();
        mDocument->SetFilePath(path);
        ASSERT_TRUE(mDocument->Save());
        // A new experiment as the program makes one, the hardware reset with it; the device stays
        // plugged in.
        mControl->Reset();
        ZDataRepository::Instance()->Reset();
        mHub->ResetHardware();
        mDocument->Reset();
        ASSERT_EQ(mHub->FindSensorByEuid(sensorId), nullptr);

        // The saved set-up comes back first: the sensor of the same EUID, on its interface, waits for
        // the device; the poll after the open binds the device to that interface.
        ASSERT_TRUE(mDocument->Load(path, false, 0));
        auto* loaded = dynamic_cast<OrvikSensor*>(mHub->FindSensorByEuid(sensorId));
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(Mirror(measurementId), nullptr);
        EXPECT_TRUE(RecordedRun::Read(*Mirror(measurementId), runId).IsSameAs(recorded));
        EXPECT_EQ(mControl->GetRunNumbers(), QList<int> { run });
        EXPECT_EQ(mControl->GetRunNameByNumber(run), runName);
        EXPECT_EQ(RecordedPeriods(runId), (QVariantMap { { sensorId.toString(), PeriodSeconds } }));
        mHub->PollForConnections();
        ASSERT_EQ(mHub->GetInterfaces().size(), 1);
        EXPECT_TRUE(mHub->GetInterfaces().first()->IsConnected());
        EXPECT_EQ(mHub->FindSensorByEuid(sensorId), loaded);

        auto* bound = dynamic_cast<OrvikMeasurement*>(mHub->FindMeasurementByEuid(measurementId));
        ASSERT_NE(bound, nullptr);
        mPublishedTimes.clear();
        mPublishedValues.clear();
        const int next = Record(bound, streamStartNs);
        EXPECT_EQ(mControl->GetRunNumbers(), (QList<int> { run, next }));
        const QUuid nextId = ZDataRepository::GetDataParameterManager()->GetRunRowId(uint32_t(next));
        ASSERT_NE(Mirror(measurementId), nullptr);
        // The stream starts again from its first frame.
        EXPECT_NO_FATAL_FAILURE(ExpectValues(RecordedRun::Read(*Mirror(measurementId), nextId), expected));
        EXPECT_TRUE(RecordedRun::Read(*Mirror(measurementId), runId).IsSameAs(recorded));
        EXPECT_EQ(RecordedPeriods(runId), (QVariantMap { { sensorId.toString(), PeriodSeconds } }));
        EXPECT_TRUE(ZDataRepository::Instance()->GetMeasurementsLoadedUnbound().isEmpty());
        EXPECT_TRUE(mWarnings.isEmpty()) << mWarnings.join('\n').toStdString();
    }

    QTemporaryDir mStaging;
    QTemporaryDir mFolder;
    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
    std::unique_ptr<VelmarinDocument> mDocument;
    QStringList mWarnings;
    QVector<double> mPublishedTimes;
    QVector<double> mPublishedValues;
};

TEST_F(DeviceToFileTest, AVoltageProbeOnTheUniversalInterfaceReachesTheReopenedFileBitExact)
{
    // Both converters' zero codes sit at mid-range (in thousandths), and the reference code passes the
    // reference test at the first gain (4.066 V < Vref < 4.126 V), so the wide span is kept.
    constexpr qint32 ZeroCode = 8192000;
    constexpr quint16 ReferenceCode = 4970;
    auto simulated = std::make_shared<SimulatedUniversalInterface>(Maker(), 12);
    simulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(ZeroCode, ZeroCode));
    simulated->SetReferenceCode(ReferenceCode);
    simulated->SetSensor(4, SimulatedSensor { VoltageProbe, QByteArray(), QByteArray() });
    // A ramp over the whole converter range, so that every sample differs from its neighbours.
    const auto ramp = [](qint64 frame) { return quint16((frame * 7) % 16384); };
    simulated->SetCodeSource([ramp](int, qint64 frame) { return ramp(frame); });
    mBus.Plug(simulated);
    OrvikSensor* probe = ConnectAndIdentify([&] { simulated->SetPortStatus(1u << 4); });
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->GetSensorID(), VoltageProbe);
    OrvikMeasurement* volts = probe->FindMeasurementById(1);
    ASSERT_NE(volts, nullptr);

    // Worked out from the device's description: a code P is H - P * 2H / 2^14 - Z volts, H the half span
    // (10.417 V wide, its span 20.833 V) and Z the zero offset H - zero code / 2^14 * span; analog input
    // 0 (channel code 4) doubles it at gain 1. The datasheet then takes it through "Voltage V1X" to
    // the probe's voltage, each a line v * P0 + P1.
    constexpr double Half = 10.417;
    constexpr double Span = 20.833;
    const double zero = Half - ZeroCode / 1000.0 / 16384.0 * Span;
    const double reference = Half - ReferenceCode / 16384.0 * Span - zero;
    ASSERT_GT(reference, 4.066);
    ASSERT_LT(reference, 4.126);
    const QVector<double> inputVolts = DatasheetParams(VoltageProbe, 4, "LinearConv", "0");
    const QVector<double> probeVolts = DatasheetParams(VoltageProbe, 1, "LinearConv", "4");
    ASSERT_EQ(inputVolts.size(), 2);
    ASSERT_EQ(probeVolts.size(), 2);
    const auto expected = [&](int sample) {
        const double converter = Half - ramp(sample) * 2.0 * Half / 16384.0 - zero;
        const double input = converter * 2.0 / 1.0;
        return (input * inputVolts[0] + inputVolts[1]) * probeVolts[0] + probeVolts[1];
    };

    const int run = Record(volts, [&] { return simulated->StreamStartNs(); });
    // The probe's input is sampled first (converter 0, nothing to align) at gain 1.
    ASSERT_EQ(simulated->ScanList().left(1), QByteArray(1, char(4)));
    EXPECT_EQ(simulated->Registers().value(4 + 6 * 65536u, 1), 1u);
    ASSERT_NO_FATAL_FAILURE(ExpectRunSurvivesTheFile(
        probe, volts, run, [&] { return simulated->StreamStartNs(); }, expected));
}

TEST_F(DeviceToFileTest, AForceSensorOnTheSensorBusInterfaceReachesTheReopenedFileBitExact)
{
    auto simulated = std::make_shared<SimulatedSensorBusInterface>(Maker(), 2, 2);
    mBus.Plug(simulated);
    OrvikSensor* force = ConnectAndIdentify([&] {
        simulated->SetSensor(1, SimulatedSensor { ForceSensor, QByteArray(), QByteArray() });
    });
    ASSERT_NE(force, nullptr);
    ASSERT_EQ(force->GetSensorID(), ForceSensor);
    force->SetZeroOnStart(false);
    OrvikMeasurement* newtons = force->GetMeasurements(false).value(0);
    ASSERT_NE(newtons, nullptr);
    const auto counts = [](qint64 n) { return (n * 37) % 65536 - 32768; };
    simulated->SetSampleSource(1, counts);
    // The datasheet's two points (raw count, newtons) make the line the signed count is read on.
    const QVector<double> points = DatasheetParams(ForceSensor, 1, "FactoryCal", "0");
    ASSERT_EQ(points.size(), 4);
    const auto expected = [&](int sample) {
        const double slope = (points[3] - points[1]) / (points[2] - points[0]);
        return points[1] + (double(counts(sample)) - points[0]) * slope;
    };

    const int run = Record(newtons, [&] { return simulated->StreamStartNs(1); });
    ASSERT_NO_FATAL_FAILURE(ExpectRunSurvivesTheFile(
        force, newtons, run, [&] { return simulated->StreamStartNs(1); }, expected));
}

} // namespace
