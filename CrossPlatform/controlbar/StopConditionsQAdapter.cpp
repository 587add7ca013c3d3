#include "CrossPlatform/controlbar/StopConditionsQAdapter.h"

StopConditionsQAdapter::StopConditionsQAdapter(ZStartStopCondition* condition, QObject* parent)
    : QObject(parent)
    , mCondition(condition)
{
}
