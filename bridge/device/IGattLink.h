#pragma once
#include <QByteArray>
#include <QUuid>
#include <QVector>

#include <functional>

// One GATT connection to one Bluetooth LE device, through the system's stack or a simulated one. Every
// operation starts at once and reports through its completion, which comes later on the link's own
// thread (or never, when the device does not answer): the caller bounds its wait, and a completion
// may outlive the wait and the link, so it must hold everything it touches. The listener hears value
// changes and the loss of the link on that thread too.
// Threading: operations and the destructor are called on one thread (the link server's worker), never
// on the link's own. After the destructor has returned the listener is never called again.
class IGattLink
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // A characteristic with notifications on changed its value.
        virtual void OnValueChanged(int handle, const QByteArray& value) = 0;
        // The connection ended without being asked to.
        virtual void OnLinkLost() = 0;
    };

    // handle: the link's own number for the characteristic, valid while the link lives.
    struct Characteristic
    {
        int mHandle = 0;
        QUuid mUuid;
    };

    enum class WriteStatus { Done, Unreachable, Failed };

    using Done = std::function<void(bool succeeded)>;
    using ServicesDone = std::function<void(bool succeeded, const QVector<QUuid>& services)>;
    using CharacteristicsDone
        = std::function<void(bool succeeded, const QVector<Characteristic>& characteristics)>;
    using WriteDone = std::function<void(WriteStatus status)>;

    // Disconnects when connected.
    virtual ~IGattLink() = default;

    // Opens the device from its address and connects to it.
    virtual void Connect(Done done) = 0;
    virtual void DiscoverServices(ServicesDone done) = 0;
    virtual void DiscoverCharacteristics(const QUuid& service, CharacteristicsDone done) = 0;
    // Writes the characteristic's client configuration: notify, or none.
    virtual void WriteNotifyConfiguration(int handle, bool notify, Done done) = 0;
    // Hands the write to the stack. A link that confirms writes completes it once the stack has sent
    // it, or with its failure; one that does not completes it only with a failure, which may come
    // after later writes were handed over.
    virtual void WriteWithoutResponse(int handle, const QByteArray& value, WriteDone done) = 0;
    // False when the stack never confirms a write without response: such a write is done once it has
    // been handed over.
    virtual bool ConfirmsWrites() const = 0;
    virtual bool IsConnected() const = 0;
};
