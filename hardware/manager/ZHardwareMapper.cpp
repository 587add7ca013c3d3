/*
 * Empties the object maps on destruction or on request, and tells whether one of them still holds
 * an entry.
 */
#include "hardware/manager/ZHardwareMapper.h"

ZHardwareMapper::~ZHardwareMapper()
{
    Clear();
}

void ZHardwareMapper::Clear()
{
    mInterfaces.clear();
    mAccessories.clear();
    mSensors.clear();
    mMeasurements.clear();
    mOutputs.clear();
}

bool ZHardwareMapper::HasAnyMapping() const
{
    return HasInterfaces() || HasAccessories() || HasSensors() || HasMeasurements() || HasOutputs();
}
