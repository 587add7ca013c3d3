#pragma once
#include <QUuid>
#include <QVector>

class OrvikInterface;
class OrvikInterfaceChannel;
namespace Korvel {
class IInterfaceChannel;
}

// Names an interface channel by its interface's EUID and its position on that interface, so that an
// undo command can find the channel again after the interface objects were replaced: a channel that
// left with its interface (a device unplugged) is simply not found. Main thread.
class ChannelIdentity
{
public:
    ChannelIdentity() = default;
    // The channel at the position of the interface of that EUID (a drag's payload names one so).
    ChannelIdentity(const QUuid& interfaceUuid, int position)
        : mInterface(interfaceUuid)
        , mPosition(interfaceUuid.isNull() ? -1 : position)
    {
    }
    // The identity of a channel of an interface; null for no channel or a channel of none.
    static ChannelIdentity Of(Korvel::IInterfaceChannel* channel);
    static QVector<ChannelIdentity> OfAll(const QVector<Korvel::IInterfaceChannel*>& channels);

    bool IsNull() const { return mPosition < 0; }
    const QUuid& GetInterfaceUuid() const { return mInterface; }
    int GetPosition() const { return mPosition; }

    // The manager's interface of that EUID: a listed one, the adapter interface whether listed or
    // not, and, when asked, one on the removed-interface list. Null when the manager holds none.
    static OrvikInterface* FindInterface(const QUuid& euid, bool alsoRemoved = false);
    // The channel at the position, checked against the interface's channel count; null when the
    // interface or the position is gone.
    OrvikInterfaceChannel* Find(bool alsoRemoved = false) const;
    // Every channel, in order; false (with the list emptied) when one of them is gone.
    static bool FindAll(const QVector<ChannelIdentity>& identities,
        QVector<Korvel::IInterfaceChannel*>& channels, bool alsoRemoved = false);

    bool operator==(const ChannelIdentity& other) const
    {
        return mInterface == other.mInterface && mPosition == other.mPosition;
    }
    bool operator<(const ChannelIdentity& other) const
    {
        return mInterface != other.mInterface ? mInterface < other.mInterface : mPosition < other.mPosition;
    }

private:
    QUuid mInterface;
    int mPosition = -1;
};
