#pragma once
#include "CrossPlatform/import/handheld/HVXDataImport.h"

namespace ImportHelper {
class UserEnteredMeasurement;
}

// A manual data set of a handheld file: numbers or texts typed on the handheld, as a user-entered
// column in run 0. Owned by the importer; main thread.
class HVXUserEnteredDataImport : public HVXDataImport
{
public:
    HVXUserEnteredDataImport(ImportHelper::InterfaceRecord& hardware, HVXImportContext& context);
    ~HVXUserEnteredDataImport() override;

    QUuid GetRunEuid(int32_t runNumber) const override;
    void WriteDataSource(QDomElement& element) override;
    void ImportData(HVXExperimentDataCompartment& data, int32_t index) override;
    QUuid GetMeasurementEuid() const override { return mEuid; }
    QUuid GetAxisSourceEuid(int32_t index, bool own) const override;

    const std::vector<std::unique_ptr<ImportHelper::UserEnteredMeasurement>>& GetRecords() const
    {
        return mRecords;
    }

private:
    std::vector<std::unique_ptr<ImportHelper::UserEnteredMeasurement>> mRecords;
    QUuid mRunEuid;
};
