#pragma once
#include <QString>

namespace Korvel {
class IInterfaceChannel;
}

// The text naming the expansion-port channel an adapter's object occupies: text 16520 with the port
// number, counted from 1 at the interface's first expansion-port channel. Empty without a channel or
// an interface. Main thread.
class ChannelAssignment
{
public:
    static QString Text(Korvel::IInterfaceChannel* channel);
    // The channel's position among its interface's channels; -1 when it is not listed.
    static int IndexOf(Korvel::IInterfaceChannel* channel);
};
