#pragma once

#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

// A measurement in the repository with its short and long name and its unit, holding that many runs
// of the samples (1, n), (2, 2n), (3, 3n) for run n; the token names all its runs.
inline ZDataToken RegisterNamedMeasurement(const QString& name, int unit, int runs)
{
    auto* measurement = new TestDataMeasurement(1007);
    ZDataRepository::Instance()->AddDataSource(measurement);
    measurement->SetShortName(name);
    measurement->SetLongName(name);
    measurement->SetGenericTypeAndUnit(measurement->GetGenericType(), unit, true, 0);
    for (int number = 1; number <= runs; ++number) {
        ZDataSet* run = measurement->Add(number);
        for (int index = 1; index <= 3; ++index)
            run->AppendValue(ZDataValue::MakeSet(index), ZDataValue::MakeSet(index * number),
                ZDataSet::EditPolicy::Forced);
    }
    ZDataToken token;
    token.SetEUID(measurement->GetEUID());
    token.SetDataSourceType(1007);
    return token;
}
