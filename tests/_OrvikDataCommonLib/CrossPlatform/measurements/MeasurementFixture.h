#pragma once

#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

// Measurements as the program holds them: a repository that makes their caches, a private staging
// folder for the value files, and a log of the data-set notices.
class MeasurementTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

public:
    // A data set of the measurement, watched by the log under the name.
    template <class Measurement>
    ZDataSet* Add(Measurement& measurement, const QString& name, int32_t number, int32_t group = 1,
        const QUuid& id = QUuid::createUuid())
    {
        mLog.Name(id, name);
        ZDataSet* dataSet = measurement.Add(number, group, id);
        if (dataSet)
            mLog.Watch(*dataSet);
        return dataSet;
    }

    DataSetNoticeLog mLog;
};
