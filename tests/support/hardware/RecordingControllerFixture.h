#pragma once
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/hardware/UniversalProbe.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QTemporaryDir>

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

    QTemporaryDir mStaging;
    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
};
