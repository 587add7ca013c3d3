#include "framework/core/factory/RegisteredEventTypes.h"

namespace {

QEvent::Type NewEventType()
{
    return static_cast<QEvent::Type>(QEvent::registerEventType(-1));
}

} // namespace

// Each number is taken on first use; the initialiser below makes that first use happen before main,
// in this order, whatever the order of initialisation of the libraries that read them.
#define VELMARIN_EVENT_TYPE(name)                                                                            \
    QEvent::Type RegisteredEventTypes::name()                                                                \
    {                                                                                                        \
        static const QEvent::Type type = NewEventType();                                                     \
        return type;                                                                                         \
    }

VELMARIN_EVENT_TYPE(ExperimentSetupBLEScannerEvent)
VELMARIN_EVENT_TYPE(HarvestDataEvent)
VELMARIN_EVENT_TYPE(ZUpdateLayoutEvent)
VELMARIN_EVENT_TYPE(ZDelayedMenuEvent)
VELMARIN_EVENT_TYPE(ZDelayedResizeEvent)
VELMARIN_EVENT_TYPE(ZCursorNotifyEvent)
VELMARIN_EVENT_TYPE(ZUpdatePropertiesEvent)
VELMARIN_EVENT_TYPE(ZVideoFrameEvent)
VELMARIN_EVENT_TYPE(MFEventForwarder)
VELMARIN_EVENT_TYPE(ZVideoPlaybackCompletedEvent)

#undef VELMARIN_EVENT_TYPE

namespace {

const bool gEventTypesRegistered = [] {
    using namespace RegisteredEventTypes;
    for (auto type : { ExperimentSetupBLEScannerEvent, HarvestDataEvent, ZUpdateLayoutEvent,
             ZDelayedMenuEvent, ZDelayedResizeEvent, ZCursorNotifyEvent, ZUpdatePropertiesEvent,
             ZVideoFrameEvent, MFEventForwarder, ZVideoPlaybackCompletedEvent }) {
        type();
    }
    return true;
}();

} // namespace
