#pragma once
#include "framework/core/events/ZCallback.h"

#include <QEvent>

// The last work of a message-queue thread: its queue object runs the held callback, then ends the
// thread's event loop. Deleting an undelivered event deletes the callback unrun.
class QuitCallbackEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(1002);

    explicit QuitCallbackEvent(ZCallback holder);
    ~QuitCallbackEvent() override;

    ZCallback& Holder() noexcept { return mHolder; }

private:
    ZCallback mHolder;
};
