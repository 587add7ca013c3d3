#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurementServices.h"

namespace {
IDataMeasurementServices* gServices = nullptr;
}

IDataMeasurementServices* IDataMeasurementServices::Current()
{
    return gServices;
}

void IDataMeasurementServices::Register(IDataMeasurementServices* services)
{
    gServices = services;
}
