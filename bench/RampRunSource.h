#pragma once

#include "tests/support/data/AppendRows.h"
#include "tests/support/data/TemporaryStaging.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "bench/BenchApplication.h"

#include <cstdint>

// A measurement of the program's repository with one run of v = i at t = 0.001 i, whose values live
// in files as recorded runs do; made on first use with the rows asked for then.
inline TestDataMeasurement& RampRunSource(uint32_t rows)
{
    static TestDataMeasurement* const source = [rows] {
        BenchApplication();
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        auto* made = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(made);
        AppendRows(*made->Add(1), rows, 0.001);
        return made;
    }();
    return *source;
}
