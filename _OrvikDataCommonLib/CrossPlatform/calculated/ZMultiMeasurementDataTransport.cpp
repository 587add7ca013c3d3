/*
 * Gathers blocks of rows, one per data set, in the order they are added. Blocks filled from a data
 * set and blocks built from received values go into the same list and are read back by index.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMultiMeasurementDataTransport.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

// A default count of 0 stands for no limit; otherwise a block defaults to 512 rows.
ZMultiMeasurementDataTransport::ZMultiMeasurementDataTransport(bool noLimit)
    : mDefaultCount(noLimit ? 0 : DefaultBlockRows)
{
}

// Defined here because destroying the list needs the complete block type, which the header only
// declares.
ZMultiMeasurementDataTransport::~ZMultiMeasurementDataTransport() = default;

ZData::IMeasurementDataTransport* ZMultiMeasurementDataTransport::GetTransport(int32_t index)
{
    // The block stays owned by the list; the pointer holds until this object is destroyed.
    return index < 0 || index >= GetTransportCount() ? nullptr : mTransports[size_t(index)].get();
}

void ZMultiMeasurementDataTransport::AddTransport(const QUuid& measurementId, const QUuid& dataSetId,
    int32_t startIndex, int32_t count, int32_t kind, const char* text, double firstIndependentValue)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // A block for a measurement the repository does not know is dropped without notice.
    if (!repository || !repository->FindMeasurement(measurementId))
        return;
    mTransports.push_back(std::make_unique<ZMeasurementDataTransport>(
        kind, measurementId, dataSetId, startIndex, count, text, firstIndependentValue));
}

void ZMultiMeasurementDataTransport::AddFromDataSet(
    const QUuid& measurementId, ZDataSet& dataSet, int32_t startIndex, int32_t limit)
{
    const int32_t kind = dataSet.IsIndependentEvenlySpaced() ? ZMeasurementDataTransport::DependentOnly
                                                             : ZMeasurementDataTransport::WithIndependent;
    mTransports.push_back(std::make_unique<ZMeasurementDataTransport>(
        measurementId, dataSet.GetID(), startIndex, limit, mDefaultCount, kind));
    // Never reset: one block with rows is enough, whatever is added later.
    if (mTransports.back()->GetCount() > 0)
        mHasRows = true;
}
