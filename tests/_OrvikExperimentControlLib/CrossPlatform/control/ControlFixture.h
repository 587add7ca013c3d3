#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/timing/TestClock.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <memory>

// A repository with the test clock (installed first, so that the repository's timers follow it) and
// measurements whose run data sets take values at given times.
class ControlFixture : public RepositoryTest
{
protected:
    void SetUp() override
    {
        mClock = std::make_unique<TestClock>();
        RepositoryTest::SetUp();
    }
    void TearDown() override
    {
        RepositoryTest::TearDown();
        mClock.reset();
    }

    // A calculated measurement (deletable for undo), registered, with run 1.
    WatchedMeasurement* AddSource(const QString& name, ZDataSet** run = nullptr)
    {
        WatchedMeasurement* source = Register(1007, name);
        ZDataSet* dataSet = source->Add(1);
        if (run)
            *run = dataSet;
        return source;
    }

    static void Append(ZDataSet& dataSet, double time, double value)
    {
        dataSet.AppendValue(ZDataValue::MakeSet(time), ZDataValue::MakeSet(value));
    }

    // Lets the repository's deferred deletions run.
    void Settle() { mClock->AdvanceMs(10); }

    std::unique_ptr<TestClock> mClock;
};

// The process-wide controller, initialised for each test and cleaned up after it.
class ControllerFixture : public ControlFixture
{
protected:
    void SetUp() override
    {
        ControlFixture::SetUp();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
    }
    void TearDown() override
    {
        mControl->Cleanup();
        ControlFixture::TearDown();
    }

    ZExperimentControl* mControl = nullptr;
};
