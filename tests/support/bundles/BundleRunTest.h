#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/bundles/AlignmentTestBundle.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"

#include <memory>

// A two-column test bundle beside a measurement "speed" whose runs a test adds: run rows at times
// 0, 0.1, 0.2, ... holding first, first + step, ...
class BundleRunTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mSource = Register(1007, "speed");
        mBundle = std::make_unique<AlignmentTestBundle>();
    }
    void TearDown() override
    {
        mBundle.reset();
        RepositoryTest::TearDown();
    }
    // The new run's token.
    ZDataToken NewRun(int count, double first = 0.0, double step = 1.0)
    {
        ZDataSet* run = mSource->Add(1);
        for (int i = 0; i < count; ++i)
            run->AppendValue(ZDataValue::MakeSet(i * 0.1), ZDataValue::MakeSet(first + step * i));
        ZDataToken token = mSource->GetDataToken();
        token.SetDataSetID(run->GetID());
        return token;
    }

    WatchedMeasurement* mSource = nullptr;
    std::unique_ptr<AlignmentTestBundle> mBundle;
};
