#pragma once
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/hardware/UniversalProbe.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The starter catalog's hub beside a repository in a private staging folder, and the real controller
// initialised on both: the road a recording takes from a simulated device.
class RecordingControllerFixture : public StarterCatalogFixture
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
        mHub = &CreateHardware();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
    }
    void TearDown() override
    {
        if (mControl)
            mControl->Cleanup();
        ZDataRepository::DestroyInstance();
        StarterCatalogFixture::TearDown();
    }
    // The universal probe plugged in, every sensor sampled at rateHz: a token of its measurement that
    // follows the newest run (measurement-wide), or an empty token when the hub found no probe.
    ZDataToken PlugProbeSampledAt(
        int probeId, double rateHz, std::shared_ptr<SimulatedUniversalInterface>& simulated)
    {
        OrvikMeasurement* volts = PlugUniversalProbe(*mHub, mBus, Maker(), probeId, simulated);
        ZData::IDataSource* source
            = volts ? ZDataRepository::Instance()->GetDataSource(volts->GetEUID()) : nullptr;
        if (!source)
            return ZDataToken();
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(rateHz, int32_t(SamplingRate::Hertz)));
        ZDataToken token = source->GetDataToken();
        token.SetDataSetID(QUuid());
        return token;
    }
    // A new run, with the test clock brought to the moment the simulated device starts streaming.
    bool StartRunAtStream(const SimulatedUniversalInterface& simulated)
    {
        ZNumberedObjectID run;
        if (!mControl->RecordNewRun(run))
            return false;
        const qint64 wait = simulated.StreamStartNs() - mClock->NowNs();
        if (wait > 0)
            mClock->AdvanceNs(wait);
        return true;
    }
    // All but the last 10 ms of a display's refresh period of the recording that began elapsedMs ago,
    // in 10 ms polls; then a bounded wait until the bundle's input (the first by default) holds the
    // samples of the period, which come through the hub's reading thread.
    bool PollThroughRefreshPeriod(
        ZData::IDataBundle* bundle, qint64 elapsedMs, int periodMs, double rateHz, int input = 0)
    {
        for (int step = 1; step < periodMs / 10; ++step) {
            mClock->AdvanceMs(10);
            mHub->PollForData();
            QCoreApplication::processEvents();
        }
        const uint32_t expected = uint32_t((elapsedMs + periodMs - 10) * rateHz / 1000.0);
        return QTest::qWaitFor(
            [&] {
                mHub->PollForData();
                ZData::IDataRead* reader = bundle->GetInputDataRead(input);
                return reader && reader->GetCount() + 1 >= expected;
            },
            2000);
    }

    QTemporaryDir mStaging;
    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
};
