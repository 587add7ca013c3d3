/*
 * Creates the repository singleton before each test and destroys it afterwards, so that sources
 * registered in one test do not reach the next.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include <gtest/gtest.h>

// The landed repository, made for each test, with measurements registered under names.
class BridgeRepositoryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ASSERT_NE(mRepository, nullptr);
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    TestDataMeasurement* Register(int32_t type, const QString& name)
    {
        auto* source = new TestDataMeasurement(type);
        // The name is set before the source is added, so the repository meets the measurement
        // already named and formulas can refer to it by that name.
        source->SetLongName(name);
        mRepository->AddDataSource(source);
        return source;
    }

    ZDataRepository* mRepository = nullptr;
};
