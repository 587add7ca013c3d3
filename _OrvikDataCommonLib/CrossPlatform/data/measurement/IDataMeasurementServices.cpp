#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurementServices.h"

namespace {
IDataMeasurementServices* gMeasurementServices = nullptr;
}

IDataMeasurementServices* IDataMeasurementServices::Current()
{
    return gMeasurementServices;
}

void IDataMeasurementServices::Register(IDataMeasurementServices* services)
{
    gMeasurementServices = services;
}
