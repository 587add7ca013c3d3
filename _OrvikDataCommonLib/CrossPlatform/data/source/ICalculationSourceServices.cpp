/*
 * Holds one process-wide pointer, null until services are registered; a later Register simply
 * replaces the earlier pointer.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ICalculationSourceServices.h"

namespace {
ICalculationSourceServices* gCalculationSourceServices = nullptr;
}

ICalculationSourceServices* ICalculationSourceServices::Current()
{
    return gCalculationSourceServices;
}

void ICalculationSourceServices::Register(ICalculationSourceServices* services)
{
    gCalculationSourceServices = services;
}
