/*
 * Keeps one process-wide pointer to the manager; Register overwrites it, so the latest call wins,
 * null included.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"

namespace {
ZData::IDataParameterControl* gControl = nullptr;
}

namespace ZData {
IDataParameterControl* IDataParameterControl::Current()
{
    return gControl;
}

void IDataParameterControl::Register(IDataParameterControl* control)
{
    gControl = control;
}
} // namespace ZData
