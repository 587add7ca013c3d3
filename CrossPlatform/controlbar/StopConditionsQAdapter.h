#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QObject>

class ZStartStopCondition;

// The property-panel face of the experiment settings' stop condition. The condition belongs to the
// settings.
class StopConditionsQAdapter : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    StopConditionsQAdapter(ZStartStopCondition* condition, QObject* parent);

    ZStartStopCondition* GetCondition() const { return mCondition; }

private:
    ZStartStopCondition* mCondition;
};
