#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"

namespace
{
IDataSourceServices* gServices = nullptr;
}

IDataSourceServices* IDataSourceServices::Current()
{
    return gServices;
}

void IDataSourceServices::Register(IDataSourceServices* services)
{
    gServices = services;
}
