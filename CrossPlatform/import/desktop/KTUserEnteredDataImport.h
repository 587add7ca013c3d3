#pragma once
#include "CrossPlatform/import/desktop/KTDataImport.h"

namespace ImportHelper {
class UserEnteredMeasurement;
} // namespace ImportHelper

// A table the user typed into an older desktop file: one user-entered measurement per column. The
// file's default table follows the experiment's runs and keeps only its second column. Owned by the
// importer; main thread.
class KTUserEnteredDataImport : public KTDataImport
{
public:
    static constexpr int32_t SourceTypeCode = 1001;

    KTUserEnteredDataImport(const QString& keyName, KT19ImportContext& context);
    ~KTUserEnteredDataImport() override;

    void ImportDefinition(Compartment&) override { }
    void WriteDataSource(QDomElement& repository) override;
    QUuid GetMeasurementEuid() const override;
    int32_t GetSourceType() const override { return SourceTypeCode; }
    QUuid GetAxisSourceEuid(int32_t axis) const override;

    // The context's default table is this one.
    bool IsFirstUserSource() const;
    const std::vector<std::unique_ptr<ImportHelper::UserEnteredMeasurement>>& GetMeasurements() const
    {
        return mMeasurements;
    }

protected:
    void ReadDefinition(Compartment& definition) override;
    void ReadValueSets(Compartment& definition) override;
    bool AddDataSet(ValueSet& values) override;
    void AppendRow(int32_t index, const double* values, int32_t count, int32_t row) override;

private:
    std::vector<std::unique_ptr<ImportHelper::UserEnteredMeasurement>> mMeasurements;
    std::vector<QUuid> mEuids;
    int32_t mValueSetCount = 0;
};
