/*
 * Passes a data set's questions about its owner on to the index measurement given at construction;
 * only a reference is kept, so that measurement must outlive this object.
 */
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexDataSetContainer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"

ZIndexDataSetContainer::ZIndexDataSetContainer(ZIndexMeasurement& measurement)
    : mMeasurement(measurement)
{
}

void ZIndexDataSetContainer::FillToken(ZDataToken& token)
{
    token = mMeasurement.GetDataToken();
}

QUuid ZIndexDataSetContainer::GetMeasurementID() const
{
    return mMeasurement.GetEUID();
}

ZNumberFormatter ZIndexDataSetContainer::GetNumberFormatter() const
{
    // The explicit ZDataSource qualifier runs the base version directly, without virtual dispatch.
    return mMeasurement.ZDataSource::GetNumberFormatter();
}

ZData::IDataMeasurement* ZIndexDataSetContainer::GetMeasurement()
{
    return &mMeasurement;
}

bool ZIndexDataSetContainer::IsCollectingLive() const
{
    return mMeasurement.IsCollectingLive();
}
