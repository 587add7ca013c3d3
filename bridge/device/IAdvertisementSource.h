#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>

// Where the bridge's scanner hears Bluetooth LE advertisements: the system's radio, or a simulated
// one. The handler is called on the source's own thread, never on the caller's; Start, Stop and the
// destructor are called on one other thread (the link server's worker). After the destructor has
// returned the handler is never called again.
class IAdvertisementSource
{
public:
    // Company identifier of an advertisement without manufacturer data.
    static constexpr int NoCompany = -1;

    struct Advertisement
    {
        quint64 mAddress = 0; // the sender's 64-bit Bluetooth address
        QString mLocalName;
        int mCompanyId = NoCompany; // of the first manufacturer data section
        qint32 mSignalStrength = 0; // dBm
    };

    // The system's view of a device, opened from its address.
    struct RemoteDevice
    {
        bool mFound = false;
        bool mConnected = false; // to any program, this one included
        QString mName; // the name the device reports of itself; may be empty
    };

    using Handler = std::function<void(const Advertisement& advertisement)>;

    virtual ~IAdvertisementSource() = default;

    // Starts listening, calling the handler for every advertisement heard. False, with a log line,
    // when there is no adapter or the discovery does not start; the wait for that answer is bounded.
    virtual bool Start(Handler handler) = 0;
    virtual void Stop() = 0;
    // Called from within the handler, on the source's thread; the wait is bounded.
    virtual RemoteDevice OpenDevice(quint64 address) = 0;
};
