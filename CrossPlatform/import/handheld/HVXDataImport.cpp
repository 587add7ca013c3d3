/*
 * Holds what the handheld data imports share: binding value sets to runs, building data set
 * records and decoding stored points. Runs are keyed by number in the context, so sources that
 * name the same run get the same identifier. ReadDataListValues accepts two layouts, double pairs
 * or blocks of floats, and yields single-precision points from both.
 */
#include "CrossPlatform/import/handheld/HVXDataImport.h"

#include "CrossPlatform/import/handheld/HVXImportContext.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/records/DataMeasurement.h"
#include "CrossPlatform/import/records/DataSetRecord.h"
#include "CrossPlatform/import/records/RepositoryElements.h"
#include "framework/core/factory/ZExperimentUIDManager.h"

#include <QDebug>

#include <algorithm>
#include <limits>

namespace {
constexpr int32_t HandheldValuesMode = 2;
// Counted in floats, not bytes; it bounds what one block read can ask for.
constexpr int32_t HandheldLargestBlock = 262144;
} // namespace

HVXDataImport::HVXDataImport(ImportHelper::InterfaceRecord& hardware, HVXImportContext& context)
    : mMeasurement(std::make_unique<ImportHelper::DataMeasurement>())
    , mHardware(hardware)
    , mContext(context)
{
}

HVXDataImport::~HVXDataImport() = default;

// The first value set with this run number wins; null when there is none.
QUuid HVXDataImport::GetRunEuid(int32_t runNumber) const
{
    for (const ValueSet& values : mValueSets)
        if (values.mRunNumber == runNumber)
            return values.mRunEuid;
    return QUuid();
}

void HVXDataImport::ImportData(HVXExperimentDataCompartment&, int32_t)
{
}

QUuid HVXDataImport::GetAxisSourceEuid(int32_t, bool own) const
{
    return own ? GetMeasurementEuid() : ImportHelper::MasterTimeEuid();
}

bool HVXDataImport::ResolveLinks(const std::vector<std::unique_ptr<HVXDataImport>>&)
{
    return true;
}

std::unique_ptr<ImportHelper::DataSetRecord> HVXDataImport::NewDataSetRecord(int32_t kind, ValueSet& values)
{
    auto record = std::make_unique<ImportHelper::DataSetRecord>(kind);
    record->mDataSetId = values.mRunEuid;
    record->mName = values.mName;
    // The loaded experiment finds a run's data set by its number.
    if (values.mRunNumber > 0)
        record->mDataGroupNumber = values.mRunNumber;
    if (!values.mHasColor) {
        // The colour is written back to the value set, so further records made from it look the
        // same.
        values.mColor = ZDataSymbol().GetColor();
        values.mHasColor = true;
    }
    record->mSymbol.SetColor(values.mColor);
    return record;
}

void HVXDataImport::AddDataSet(ValueSet& values, std::unique_ptr<ImportHelper::DataSetRecord> record)
{
    const auto found = mContext.mRunEuids.find(values.mRunNumber);
    if (found != mContext.mRunEuids.end()) {
        values.mRunEuid = found.value();
    } else {
        values.mRunEuid = ZExperimentUIDManager::Instance().CreateUID();
        mContext.mRunEuids.insert(values.mRunNumber, values.mRunEuid);
        mContext.mRunNames.insert(values.mRunNumber, values.mName);
    }
    // The record may have been built before the run had an identifier, so it is set again here.
    record->mDataSetId = values.mRunEuid;
    mMeasurement->AddDataSet(record.release());
}

void HVXDataImport::ReadDataListValues(HVXDataListCompartment& list, ImportHelper::DataSetRecord& record)
{
    const double t0 = HVXRead::DoubleOr(list, 4, 0.0);
    int32_t count = 0;
    HVXRead::Int32(list, 8, count);
    // Any other mode, or a count of zero or less, leaves the record without points.
    if (HVXRead::Int(list, 9) != HandheldValuesMode || count <= 0)
        return;
    int32_t blockSize = 0;
    HVXRead::Int32(list, 11, blockSize);
    double x = 0.0;
    double y = 0.0;
    // Reading pair 1 just decides the layout; x and y are dropped and the pair is read again
    // below.
    if (HVXRead::DoublePair(list, 10, x, y, 1)) {
        // Pair times are stored after the run's start; a missing pair ends the list rather than
        // repeating the one before.
        const int32_t read
            = HVXRead::DoublePairs(list, 10, 1, count, [&record, t0](double time, double value) {
                  // With t0 = 2, a stored time of 5.5 becomes 3.5. The casts round time and value
                  // to single precision, as in the float layout.
                  record.AppendPoint(double(float(double(float(time)) - t0)), double(float(value)));
              });
        if (read < count)
            qDebug().noquote() << "HVXDataImport::ReadDataListValues : the list holds" << read << "of"
                               << count << "pairs";
        return;
    }
    if (blockSize < 1 || blockSize > HandheldLargestBlock) {
        qDebug().noquote() << "HVXDataImport::ReadDataListValues : block size" << blockSize
                           << "is outside 1 to" << HandheldLargestBlock;
        return;
    }
    // Float block times are stored before the run's start, and widened from single precision.
    const int64_t total = int64_t(count) * 2;
    std::vector<float> block;
    // Time and value alternate, and the state outlives a block because a point may straddle two.
    // With block size 3 the first block ends on the second point's time, and its value opens the
    // next block.
    bool haveTime = false;
    float time = 0.0f;
    for (int64_t start = 0, k = 0; start < total; start += blockSize, ++k) {
        // The last block may be shorter: 5 points are 10 floats, so block size 4 reads 4, 4 and 2.
        const uint32_t expected = uint32_t(std::min<int64_t>(blockSize, total - start));
        // Block numbers start at 1 and are checked before the cast to 32 bits.
        if (k + 1 > int64_t(std::numeric_limits<int32_t>::max())
            || !HVXRead::Floats(list, 12, expected, block, int32_t(k + 1)))
            break;
        for (size_t i = 0; i < block.size(); ++i) {
            if (!haveTime) {
                time = float(double(block[i]) + t0);
                haveTime = true;
            } else {
                record.AppendPoint(double(time), double(block[i]));
                haveTime = false;
            }
        }
        // A short block ends the list, as the floats after it would no longer line up. Points
        // already added stay; a time without its value is dropped.
        if (block.size() < expected)
            break;
    }
}
