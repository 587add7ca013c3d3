#pragma once
#include "tests/support/hardware/StarterCatalogFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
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

    QTemporaryDir mStaging;
    OrvikHardware* mHub = nullptr;
    ZExperimentControl* mControl = nullptr;
};
