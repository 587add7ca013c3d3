#include "CrossPlatform/controlbar/StartConditionsQAdapter.h"

StartConditionsQAdapter::StartConditionsQAdapter(ZStartStopCondition* condition, const QUuid& interfaceFilter,
    StopConditionsQAdapter* stopAdapter, QObject* parent)
    : QObject(parent)
    , mCondition(condition)
    , mInterfaceFilter(interfaceFilter)
    , mStopAdapter(stopAdapter)
{
}
