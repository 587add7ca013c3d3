#include "CrossPlatform/tables/IDataTableCommandFactory.h"

namespace {
IDataTableCommandFactory* gDataTableCommandFactory = nullptr;
}

IDataTableCommandFactory* IDataTableCommandFactory::Instance()
{
    return gDataTableCommandFactory;
}

void IDataTableCommandFactory::Install(IDataTableCommandFactory* factory)
{
    gDataTableCommandFactory = factory;
}
