#pragma once
#include "framework/core/events/ZCallback.h"

#include <QEvent>

// Work posted to a message-queue thread: its queue object runs the held callback when the event
// is delivered. Deleting an undelivered event deletes the callback unrun.
class CallbackEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(1001);

    explicit CallbackEvent(ZCallback holder);
    ~CallbackEvent() override;

    ZCallback& Holder() noexcept { return mHolder; }

private:
    ZCallback mHolder;
};
