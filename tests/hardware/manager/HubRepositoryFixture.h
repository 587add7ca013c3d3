#pragma once
#include "tests/support/hardware/HardwareFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/paths/ProgramPaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The hardware manager on simulated buses beside the program's repository, which stages in a
// temporary folder and goes before the manager's buses and clock.
class HubRepositoryFixture : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        ASSERT_TRUE(mStaging.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
    }
    void TearDown() override
    {
        ZDataRepository::DestroyInstance();
        HardwareFixture::TearDown();
    }

    QTemporaryDir mStaging;
};
