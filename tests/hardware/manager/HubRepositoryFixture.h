#pragma once
#include "tests/support/hardware/HardwareFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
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

    // The data set holds exactly the slow probe's volts for raw 0, 1, 2, ...: 2 x raw + 1 every 0.01 s.
    static void ExpectProbeRamp(ZDataSet& data, uint32_t count)
    {
        ASSERT_EQ(data.GetCount(), count);
        for (uint32_t i = 0; i < count; ++i) {
            ZDataValue time;
            ZDataValue value;
            ASSERT_EQ(data.GetIndependentValue(i, time), ZData::NoError);
            ASSERT_EQ(data.GetValue(i, value), ZData::NoError);
            EXPECT_NEAR(time.GetValue(), i * 0.01, 1e-9) << "sample " << i;
            EXPECT_DOUBLE_EQ(value.GetValue(), 2.0 * i + 1.0) << "sample " << i;
        }
    }

    QTemporaryDir mStaging;
};
