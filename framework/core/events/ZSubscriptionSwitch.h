#pragma once

// Adds a delegate to an event or removes it from it, so that one list of subscriptions serves both
// ways. Used on the thread of the events.
class ZSubscriptionSwitch
{
public:
    explicit ZSubscriptionSwitch(bool subscribe)
        : mSubscribe(subscribe)
    {
    }

    template <class Event, class Delegate> void operator()(Event& event, const Delegate& delegate) const
    {
        if (mSubscribe)
            event.AddHandler(delegate);
        else
            event.RemoveHandler(delegate);
    }

private:
    bool mSubscribe;
};
