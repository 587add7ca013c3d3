#include "CrossPlatform/import/records/DataSetRecord.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDebug>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ImportHelper {

namespace {
constexpr uint32_t InitialCapacity = 1000;
constexpr double Epsilon = 1e-9;
constexpr double StepTolerance = 2.220446049250313e-16;
// Values read at once from a storage: one call for many, not one each.
constexpr uint32_t ReadBlock = 4096;
// Independent values held back in memory at most; more go on to the storage.
constexpr size_t LargestHeldBack = size_t(1) << 21;

// The steps between values, one value after the other: false from the first step that differs from
// the first one.
class EvenSteps
{
public:
    bool Take(double value)
    {
        if (mCount == 1)
            mStep = value - mPrevious;
        else if (mCount > 1 && CompareWithTolerance(mStep, value - mPrevious, StepTolerance) != 0)
            return false;
        mPrevious = value;
        ++mCount;
        return true;
    }

private:
    double mPrevious = 0.0;
    double mStep = 0.0;
    uint64_t mCount = 0;
};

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

// NumberAt of first ... first + count - 1.
void NumbersAt(IDataStorage* storage, uint32_t first, uint32_t count, std::vector<double>& out)
{
    out.assign(count, std::numeric_limits<double>::quiet_NaN());
    if (!storage || count == 0 || first >= storage->GetCount())
        return;
    QVector<ZDataValue> values;
    uint32_t read = count;
    if (storage->GetValues(first, read, values) != 0) {
        for (uint32_t i = 0; i < count; ++i)
            ReadValue(*storage, first + i, out[i]);
        return;
    }
    const ZDataValue* value = values.constData();
    const uint32_t found = std::min<uint32_t>(std::min(read, count), uint32_t(values.size()));
    for (uint32_t i = 0; i < found; ++i)
        if (value[i].IsSet())
            out[i] = value[i].GetValue();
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
    if (mHoldBack)
        HoldBack(&x, 1, 1);
    else
        mIndependent->AppendValue(ZDataValue::MakeSet(x));
    mDependent->AppendValue(ZDataValue::MakeSet(y));
}

void DataSetRecord::HoldBack(const double* x, uint32_t count, int stride)
{
    for (uint32_t i = 0; i < count;) {
        const size_t held = mHeldBack.size();
        const uint32_t take = uint32_t(std::min<size_t>(count - i, LargestHeldBack - held));
        mHeldBack.resize(held + take);
        double* to = mHeldBack.data() + held;
        for (uint32_t k = 0; k < take; ++k)
            to[k] = x[uint64_t(i + k) * uint64_t(stride)];
        i += take;
        if (mHeldBack.size() >= LargestHeldBack)
            ReleaseHeldBack();
    }
}

void DataSetRecord::ReleaseHeldBack()
{
    if (mHeldBack.empty() || !mIndependent)
        return;
    const uint32_t count = uint32_t(mHeldBack.size());
    if (mIndependent->GetStorageType() != IDataStorage::NumberCache
        || mIndependent->AppendDoubles(mHeldBack.data(), mHeldBack.data() + count, count, 1, 0) != 0)
        for (const double x : mHeldBack)
            mIndependent->AppendValue(ZDataValue::MakeSet(x));
    mHeldBack.clear();
}

bool DataSetRecord::StoreHeldBack(bool asInterval)
{
    if (asInterval && mIndependent && mIndependent->GetStorageType() == IDataStorage::NumberCache
        && mIndependent->GetCount() == 0 && mHeldBack.size() >= 2) {
        EvenSteps steps;
        bool even = true;
        for (size_t i = 0; even && i < mHeldBack.size(); ++i)
            even = steps.Take(mHeldBack[i]);
        std::unique_ptr<IDataStorage> interval(
            even ? ZDataRepository::CreateIntervalCache(mHeldBack[1] - mHeldBack[0]) : nullptr);
        if (interval) {
            interval->SetCount(uint32_t(mHeldBack.size()));
            interval->SetValueAt(0, ZDataValue::MakeSet(mHeldBack[0]));
            mIndependent = std::move(interval);
            mHeldBack.clear();
            return true;
        }
    }
    ReleaseHeldBack();
    return false;
}

void DataSetRecord::AppendPoints(const float* values, uint32_t count)
{
    for (uint32_t i = 0; i + 1 < count; i += 2)
        AppendPoint(double(values[i]), double(values[i + 1]));
}

void DataSetRecord::AppendPoints(const double* x, const double* y, uint32_t count, int stride)
{
    if (count == 0 || stride <= 0)
        return;
    if (!mIndependent || !mDependent) {
        ReportMissingStorage();
        return;
    }
    const uint64_t last = uint64_t(count - 1) * uint64_t(stride);
    if (mHoldBack) {
        HoldBack(x, count, stride);
        if (mDependent->GetStorageType() != IDataStorage::NumberCache
            || mDependent->AppendDoubles(y, y + last + 1, count, stride, 0) != 0)
            for (uint32_t i = 0; i < count; ++i)
                mDependent->AppendValue(ZDataValue::MakeSet(y[uint64_t(i) * uint64_t(stride)]));
        return;
    }
    if (mIndependent->GetStorageType() == IDataStorage::NumberCache
        && mDependent->GetStorageType() == IDataStorage::NumberCache
        && mIndependent->AppendDoubles(x, x + last + 1, count, stride, 0) == 0) {
        if (mDependent->AppendDoubles(y, y + last + 1, count, stride, 0) != 0)
            for (uint32_t i = 0; i < count; ++i)
                mDependent->AppendValue(ZDataValue::MakeSet(y[uint64_t(i) * uint64_t(stride)]));
        return;
    }
    for (uint32_t i = 0; i < count; ++i)
        AppendPoint(x[uint64_t(i) * uint64_t(stride)], y[uint64_t(i) * uint64_t(stride)]);
}

void DataSetRecord::AppendIndexedText(double index, const QString& text)
{
    ReleaseHeldBack();
    if (!mIndependent || !mDependent) {
        ReportMissingStorage();
        return;
    }
    mIndependent->AppendValue(ZDataValue::MakeSet(index));
    mDependent->AppendText(ZTextValue(text));
}

void DataSetRecord::AppendIndexedValue(double index, double number)
{
    ReleaseHeldBack();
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

void DataSetRecord::GetPoints(
    uint32_t first, uint32_t count, std::vector<double>& x, std::vector<double>& y) const
{
    NumbersAt(mIndependent.get(), first, count, x);
    NumbersAt(mDependent.get(), first, count, y);
}

uint32_t DataSetRecord::GetCount() const
{
    return mDependent ? mDependent->GetCount() : 0;
}

bool DataSetRecord::HasConstantInterval(uint32_t count) const
{
    if (!mIndependent || mIndependent->GetStorageType() != IDataStorage::NumberCache || count < 2)
        return false;
    QVector<ZDataValue> values;
    EvenSteps steps;
    for (uint32_t first = 0; first < count; first += ReadBlock) {
        const uint32_t wanted = std::min(ReadBlock, count - first);
        uint32_t read = wanted;
        if (mIndependent->GetValues(first, read, values) != 0 || read != wanted
            || uint32_t(values.size()) < wanted)
            return false;
        const ZDataValue* value = values.constData();
        for (uint32_t k = 0; k < wanted; ++k)
            if (!value[k].IsSet() || !steps.Take(value[k].GetValue()))
                return false;
    }
    return true;
}

bool DataSetRecord::ConvertToIntervalStorage()
{
    ReleaseHeldBack();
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
