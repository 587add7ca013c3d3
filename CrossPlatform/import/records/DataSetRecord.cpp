#include "CrossPlatform/import/records/DataSetRecord.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace ImportHelper {

namespace {
constexpr uint32_t InitialCapacity = 1000;
constexpr double Epsilon = 1e-9;
constexpr double StepTolerance = 2.220446049250313e-16;

// A storage of the kind through the repository; null, with a log line, when it cannot be made.
std::unique_ptr<IDataStorage> MakeCache(int32_t kind)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    IDataStorage* storage
        = repository ? repository->CreateCache(kind, InitialCapacity, Epsilon, false, false) : nullptr;
    if (!storage) {
        qWarning().noquote() << "ImportHelper::DataSetRecord : cannot create a storage of kind" << kind;
        return nullptr;
    }
    storage->SetCount(0);
    return std::unique_ptr<IDataStorage>(storage);
}

bool ReadValue(IDataStorage& storage, uint32_t index, double& value)
{
    ZDataValue read;
    if (index >= storage.GetCount() || storage.GetValueAt(index, read) != 0 || !read.IsSet())
        return false;
    value = read.GetValue();
    return true;
}

// The stored value as a number: NaN when it is not set or not there.
double NumberAt(IDataStorage* storage, uint32_t index)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    if (storage)
        ReadValue(*storage, index, value);
    return value;
}
} // namespace

DataSetRecord::DataSetRecord(int32_t kind)
{
    ApplyKind(kind);
    CreateStorages();
}

DataSetRecord::DataSetRecord(int32_t kind, double interval)
{
    ApplyKind(kind);
    CreateIntervalStorages(interval);
}

DataSetRecord::~DataSetRecord() = default;

void DataSetRecord::ApplyKind(int32_t kind)
{
    mKind = kind;
    mIndependentKind = kind == TextColumn || kind == RangeValues || kind == CalculationRange ? 2 : 1;
    mDependentKind = kind == TextColumn ? -1 : 1;
    mReadOnly = kind == SensorValues;
}

void DataSetRecord::CreateStorages()
{
    if (!mIndependent)
        mIndependent = MakeCache(1);
    if (!mDependent)
        mDependent = MakeCache(mDependentKind);
}

void DataSetRecord::CreateIntervalStorages(double interval)
{
    if (!mIndependent)
        mIndependent.reset(ZDataRepository::CreateIntervalCache(interval));
    if (!mDependent)
        mDependent = MakeCache(mDependentKind);
}

void DataSetRecord::AppendPoint(double x, double y)
{
    if (!mIndependent || !mDependent) {
        ReportMissingStorage();
        return;
    }
    mIndependent->AppendValue(ZDataValue::MakeSet(x));
    mDependent->AppendValue(ZDataValue::MakeSet(y));
}

void DataSetRecord::AppendPoints(const float* values, uint32_t count)
{
    for (uint32_t i = 0; i + 1 < count; i += 2)
        AppendPoint(double(values[i]), double(values[i + 1]));
}

void DataSetRecord::AppendIndexedText(double index, const QString& text)
{
    if (!mIndependent || !mDependent) {
        ReportMissingStorage();
        return;
    }
    mIndependent->AppendValue(ZDataValue::MakeSet(index));
    mDependent->AppendText(ZTextValue(text));
}

void DataSetRecord::AppendIndexedValue(double index, double number)
{
    if (!mIndependent || !mDependent) {
        ReportMissingStorage();
        return;
    }
    mIndependent->AppendValue(ZDataValue::MakeSet(index));
    if (!std::isfinite(number)) {
        qWarning().noquote() << "ImportHelper::DataSetRecord::AppendIndexedValue : row" << index << "of"
                             << mName << "is no number and stays unset";
        mDependent->AppendValue(ZDataValue());
        return;
    }
    // The number itself: a text of it would be read back in the user's number format, and a rounded
    // or foreign text would change or lose it.
    mDependent->AppendValue(ZDataValue::MakeSet(number));
}

void DataSetRecord::ReportMissingStorage()
{
    // Once a record: an importer appends every value of the run.
    if (!mMissingStorageReported)
        qWarning().noquote() << "ImportHelper::DataSetRecord : no storage for" << mName
                             << "; its values are dropped";
    mMissingStorageReported = true;
}

QPointF DataSetRecord::GetPoint(uint32_t index) const
{
    return QPointF(NumberAt(mIndependent.get(), index), NumberAt(mDependent.get(), index));
}

uint32_t DataSetRecord::GetCount() const
{
    return mDependent ? mDependent->GetCount() : 0;
}

bool DataSetRecord::HasConstantInterval(uint32_t count) const
{
    if (!mIndependent || mIndependent->GetStorageType() != IDataStorage::NumberCache || count < 2)
        return false;
    double previous = 0.0;
    double value = 0.0;
    if (!ReadValue(*mIndependent, 0, previous) || !ReadValue(*mIndependent, 1, value))
        return false;
    const double step = value - previous;
    previous = value;
    for (uint32_t i = 2; i < count; ++i) {
        if (!ReadValue(*mIndependent, i, value))
            return false;
        if (CompareWithTolerance(step, value - previous, StepTolerance) != 0)
            return false;
        previous = value;
    }
    return true;
}

bool DataSetRecord::ConvertToIntervalStorage()
{
    if (!mIndependent || mIndependent->GetStorageType() != IDataStorage::NumberCache)
        return false;
    double first = 0.0;
    double second = 0.0;
    if (!ReadValue(*mIndependent, 0, first) || !ReadValue(*mIndependent, 1, second))
        return false;
    std::unique_ptr<IDataStorage> interval(ZDataRepository::CreateIntervalCache(second - first));
    if (!interval) {
        qWarning().noquote()
            << "ImportHelper::DataSetRecord::ConvertToIntervalStorage : no interval storage for" << mName;
        return false;
    }
    interval->SetCount(mIndependent->GetCount());
    interval->SetValueAt(0, ZDataValue::MakeSet(first));
    mIndependent = std::move(interval);
    return true;
}

void DataSetRecord::SetColorAndMarker(uint32_t color, int32_t marker)
{
    static const int32_t shapes[] = { 0, 1, 2, 3, 5, 6, 4, 1, 6, 3, 2, 5, 0, 4 };
    mSymbol.SetColor(color);
    if (marker >= 'A' && marker <= 'N')
        mSymbol.SetShape(shapes[marker - 'A']);
}

} // namespace ImportHelper
