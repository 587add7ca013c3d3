#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QPointF>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

class IDataStorage;

namespace ImportHelper {

// One run's values of an imported measurement: two value storages of the data model, filled by an
// importer and written once into the new experiment document. Owned by its measurement record; main
// thread, while a file is imported.
class DataSetRecord
{
public:
    enum Kind {
        SensorValues = 0,
        TextColumn = 1,
        CalculatedValues = 2,
        RangeValues = 3,
        CalculationRange = 4
    };

    explicit DataSetRecord(int32_t kind);
    // With an interval storage of that interval as the independent storage.
    DataSetRecord(int32_t kind, double interval);
    virtual ~DataSetRecord();
    DataSetRecord(const DataSetRecord&) = delete;
    DataSetRecord& operator=(const DataSetRecord&) = delete;

    // Create both storages of a record whose storages are still empty.
    void CreateStorages();
    void CreateIntervalStorages(double interval);

    void AppendPoint(double x, double y);
    // Pairs (values[i], values[i + 1]); a lone last value is ignored.
    void AppendPoints(const float* values, uint32_t count);
    // Pairs (x[i * stride], y[i * stride]) for i below count, as AppendPoint appends them one by one.
    void AppendPoints(const double* x, const double* y, uint32_t count, int stride);
    void AppendIndexedText(double index, const QString& text);
    void AppendIndexedValue(double index, double number);
    // NaN, NaN beyond the count.
    QPointF GetPoint(uint32_t index) const;
    // Points first ... first + count - 1, as GetPoint gives them.
    void GetPoints(uint32_t first, uint32_t count, std::vector<double>& x, std::vector<double>& y) const;
    uint32_t GetCount() const;
    bool HasConstantInterval(uint32_t count) const;
    bool ConvertToIntervalStorage();
    // From now on appended independent values wait in memory (a bounded number of them), so that an
    // evenly spaced column never fills a storage only to be replaced by an interval. Until
    // StoreHeldBack the independent storage lacks them.
    void HoldBackIndependent() { mHoldBack = true; }
    // The held-back values into the independent storage; as an interval storage (true) when they are
    // the whole column, at least two, and evenly spaced as HasConstantInterval sees it.
    bool StoreHeldBack(bool asInterval);
    void SetColorAndMarker(uint32_t color, int32_t marker);

    QString mName;
    int32_t mDataGroup = 1;
    int32_t mIndependentKind = 1;
    int32_t mDependentKind = 1;
    QUuid mDataSetId;
    bool mReadOnly = false;
    ZDataSymbol mSymbol;
    int32_t mKind = 0;
    int32_t mDataGroupNumber = 1;
    bool mForceDataGroup1 = false;

    IDataStorage* GetIndependentStorage() const { return mIndependent.get(); }
    IDataStorage* GetDependentStorage() const { return mDependent.get(); }

private:
    void ApplyKind(int32_t kind);
    void ReportMissingStorage();
    void HoldBack(const double* x, uint32_t count, int stride);
    void ReleaseHeldBack();

    std::unique_ptr<IDataStorage> mIndependent;
    std::unique_ptr<IDataStorage> mDependent;
    bool mMissingStorageReported = false;
    bool mHoldBack = false;
    std::vector<double> mHeldBack;
};

} // namespace ImportHelper
