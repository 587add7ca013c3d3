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
    // Save, a new experiment with the sensor still plugged in, and an open of the saved file: the run
    // comes back bit for bit with the values the device's sensor published, its name and its rate.
    // The next run, recorded from the sensor bound again, goes into the same measurement beside it.
    void ExpectRunSurvivesTheFile(
        OrvikSensor* sensor, OrvikMeasurement* measurement, int run, std::function<qint64()> streamStartNs)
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
        EXPECT_EQ(RecordedRun::Read(*Mirror(measurementId), nextId).mValues.size(), Samples);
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
    auto simulated = std::make_shared<SimulatedUniversalInterface>(Maker(), 12);
    simulated->SetAdcCalibration(SimulatedUniversalInterface::AdcCalibrationBlock(8192000, 8192000));
    simulated->SetSensor(4, SimulatedSensor { VoltageProbe, QByteArray(), QByteArray() });
    // A ramp over the whole converter range, so that every sample differs from its neighbours.
    simulated->SetCodeSource([](int, qint64 frame) { return quint16((frame * 7) % 16384); });
    mBus.Plug(simulated);
    OrvikSensor* probe = ConnectAndIdentify([&] { simulated->SetPortStatus(1u << 4); });
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(probe->GetSensorID(), VoltageProbe);
    OrvikMeasurement* volts = probe->FindMeasurementById(1);
    ASSERT_NE(volts, nullptr);

    const int run = Record(volts, [&] { return simulated->StreamStartNs(); });
    ASSERT_NO_FATAL_FAILURE(
        ExpectRunSurvivesTheFile(probe, volts, run, [&] { return simulated->StreamStartNs(); }));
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
    simulated->SetSampleSource(1, [](qint64 n) { return (n * 37) % 65536 - 32768; });

    const int run = Record(newtons, [&] { return simulated->StreamStartNs(1); });
    ASSERT_NO_FATAL_FAILURE(
        ExpectRunSurvivesTheFile(force, newtons, run, [&] { return simulated->StreamStartNs(1); }));
}

} // namespace
