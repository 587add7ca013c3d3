#pragma once
#include "bridge/link/Requests.h"

#include <QtGlobal>

#include <atomic>
#include <memory>

class IBridgeMessageHandler;
class QThread;
class WinBLEClientLink;
struct BridgeLinkSettings;

// The main program's end of the link to the Bluetooth LE bridge: it listens on the main program's
// port, connects to the bridge's (both on the loopback address) and speaks the link's frames. A
// request waits for its Result on the caller's thread, which needs no event loop: the sockets run on
// a thread of their own, whose timers on the time source bound the wait. Writes and the language
// request are not awaited. Messages other than Results go to the handler on that socket thread.
// Threading: construct and destroy on one thread; Request, Send and the queries from any thread but
// the socket thread (a handler or sink that waits there would wait for itself).
class WinBLEClient
{
public:
    // How long a request waits for its Result: connect and disconnect, the others.
    static constexpr int ConnectWaitMs = 50000;
    static constexpr int RequestWaitMs = 5000;

    WinBLEClient(IBridgeMessageHandler& handler, const BridgeLinkSettings& settings);
    // Ends the socket thread as Close does.
    ~WinBLEClient();
    WinBLEClient(const WinBLEClient&) = delete;
    WinBLEClient& operator=(const WinBLEClient&) = delete;

    // Sends the request and returns its Result. False when none came within waitMs of the time source
    // (logged "Failed to recevie Ack from BLE process"; a later Result of it is dropped), when there
    // was no link by then, or when called on the socket thread.
    bool Request(const BleLink::Request& request, int waitMs);
    // Sends without waiting; a write goes with with-response false, so the bridge answers nothing.
    // False when there is no link now.
    bool Send(const BleLink::Request& request);

    // Ends the socket thread: requests still waiting answer false, and no message reaches the handler
    // after it has returned. Later requests answer false. On the thread that made the client.
    void Close();

    bool HasLink() const { return mHasLink.load(); }
    // The port the main program listens on (chosen by the system when the settings gave 0).
    quint16 GetListeningPort() const { return mListeningPort; }
    bool IsSocketThread() const;

private:
    class SocketThread;

    std::atomic<bool> mHasLink { false };
    std::unique_ptr<SocketThread> mThread;
    WinBLEClientLink* mLink = nullptr; // lives on the socket thread
    quint16 mListeningPort = 0;
};
