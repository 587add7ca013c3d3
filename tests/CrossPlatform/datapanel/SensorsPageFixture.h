#pragma once
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"
#include "tests/hardware/manager/HubRepositoryFixture.h"
#include "tests/support/hardware/RecordingInterface.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "CrossPlatform/datapanel/ExperimentDataItemType.h"
#include "CrossPlatform/datapanel/ExperimentDataSensors.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QFile>
#include <QStringList>

#include <cmath>
#include <memory>

// Sensors of the sampling catalog on a scripted four-port interface of the real hub, beside the
// repository and the controller, with a shown workbook and the sensors page. Every data poll hands
// each placed sensor the frames due on the test clock since the run started.
class SensorsPageFixture : public HubRepositoryFixture, protected WorkbookHarness
{
protected:
    static constexpr qint64 PollMs = 50;

    void SetUp() override
    {
        HubRepositoryFixture::SetUp();
        ASSERT_TRUE(SamplingCatalog::Load());
        ZNumberedObjectID::ResetNumberBook();
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        ASSERT_NO_FATAL_FAILURE(Start());
        mInterface = AddInterface(QStringLiteral("A"), 4);
        mInterface->SetConnected(true);
        ASSERT_TRUE(mInterface->BuildChannels(SamplingCatalog::InterfaceId));
        mInterface->SetPollAction([this] { DeliverDueFrames(); });
    }
    void TearDown() override
    {
        mPage.reset();
        Stop();
        mControl->Cleanup();
        ZNumberedObjectID::ResetNumberBook();
        HubRepositoryFixture::TearDown();
    }

    // The texts the program ships, so that questions and tool tips read as the user sees them.
    static void LoadShippedTexts()
    {
        QFile shipped(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
            + QStringLiteral("/resources/Strings/Velmarin_enu.txt"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(shipped));
    }
    void MakePage()
    {
        mPage = std::make_unique<ExperimentDataSensors>(nullptr);
        mPage->resize(300, 600);
    }
    // A sensor of the kind on the port (1 to 4), announced to the repository.
    OrvikSensor* Plug(int port, const QString& name, int sensorId = SamplingCatalog::SlowSensor)
    {
        OrvikSensor* sensor = mInterface->PlaceSensor(sensorId, port - 1);
        if (!sensor)
            return nullptr;
        sensor->SetName(name);
        sensor->Announce();
        mSensors.append(sensor);
        return sensor;
    }
    ZSensorMeasurement* VoltsOf(OrvikSensor* sensor) const
    {
        OrvikMeasurement* volts
            = sensor ? sensor->FindMeasurementById(SamplingCatalog::VoltsMeasurement) : nullptr;
        return volts
            ? dynamic_cast<ZSensorMeasurement*>(ZDataRepository::Instance()->GetDataSource(volts->GetEUID()))
            : nullptr;
    }

    void DeliverDueFrames()
    {
        const qint64 due = qint64(std::floor(double(mClock->NowMs() - mStartMs) * mRateHz / 1000.0));
        if (due <= mDelivered)
            return;
        QVector<int> raws;
        raws.reserve(int(due - mDelivered));
        for (qint64 i = mDelivered; i < due; ++i)
            raws.append(int(i & 0x3FFF));
        mDelivered = due;
        const QByteArray bytes = SamplingCatalog::Frames(raws);
        for (OrvikSensor* sensor : mSensors)
            sensor->DeliverRawSamples(
                reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(), false);
    }
    // Records a run of that length at the rate; its number.
    int Record(qint64 milliseconds, double rateHz = 10.0)
    {
        mRateHz = rateHz;
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(rateHz, int32_t(SamplingRate::Hertz)));
        ZNumberedObjectID run;
        mStartMs = mClock->NowMs();
        mDelivered = 0;
        EXPECT_TRUE(mControl->RecordNewRun(run));
        for (qint64 step = 0; step < milliseconds / PollMs; ++step) {
            mClock->AdvanceMs(PollMs);
            mHub->PollForData();
        }
        mControl->Stop();
        return run.GetNumber();
    }

    // Every row of the page in tree order: its type, "hdr" for a group header that names a sensor or
    // "time" for the time header, and its text.
    QString Dump() const
    {
        QStringList rows;
        for (int i = 0; i < mPage->topLevelItemCount(); ++i)
            DumpRow(mPage->topLevelItem(i), rows);
        return rows.join(QStringLiteral(" | "));
    }
    void DumpRow(QTreeWidgetItem* row, QStringList& rows) const
    {
        if (row->isHidden()) {
            rows << QStringLiteral("-%1").arg(row->type());
        } else if (row->type() == SpacerItemType || row->type() == GroupCloseItemType) {
            rows << QString::number(row->type());
        } else if (row == mPage->GetTimeGroupItem()) {
            rows << QStringLiteral("%1 time").arg(row->type());
        } else {
            const bool header = row->type() == GroupHeaderItemType;
            rows << QStringLiteral("%1 %2\"%3\"")
                        .arg(row->type())
                        .arg(header ? QStringLiteral("hdr ") : QString(), row->text(0));
        }
        for (int i = 0; i < row->childCount(); ++i)
            DumpRow(row->child(i), rows);
    }

    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
    RecordingInterface* mInterface = nullptr;
    QList<OrvikSensor*> mSensors;
    std::unique_ptr<ExperimentDataSensors> mPage;
    double mRateHz = 10.0;
    qint64 mStartMs = 0;
    qint64 mDelivered = 0;
};
