#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/RegisterPropertyValueType.h"

int ZCommand::RegisterMetaType()
{
    return RegisterPropertyValueType<ZCommand>("ZCommand");
}
