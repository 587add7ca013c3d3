#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QObject>
#include <QUuid>

class StopConditionsQAdapter;
class ZStartStopCondition;

// The property-panel face of the experiment settings' start condition. It knows its stop partner,
// since the two share the hardware-triggering choice. Neither the condition nor the partner is owned.
class StartConditionsQAdapter : public QObject, public ZEventHandlerHost
{
    Q_OBJECT

public:
    // A null filter offers the measurements of every interface.
    StartConditionsQAdapter(ZStartStopCondition* condition, const QUuid& interfaceFilter,
        StopConditionsQAdapter* stopAdapter, QObject* parent);

    ZStartStopCondition* GetCondition() const { return mCondition; }
    StopConditionsQAdapter* GetStopAdapter() const { return mStopAdapter; }
    const QUuid& GetInterfaceFilter() const { return mInterfaceFilter; }

private:
    ZStartStopCondition* mCondition;
    QUuid mInterfaceFilter;
    StopConditionsQAdapter* mStopAdapter;
};
