#pragma once
#include "bridge/link/LinkConstants.h"

#include <QCoreApplication>

#include <memory>

class TerminationSignal;
class WinBLEServer;

// The bridge program's application object: it names the program, records the folders the shared
// resource code reads, and owns the link server, which it makes last and deletes first. SIGTERM leaves
// its event loop. It opens no window.
// Threading: main thread; the link server's work runs on its own worker.
class WinBLEServerApplication : public QCoreApplication
{
public:
    WinBLEServerApplication(int& argc, char** argv, quint16 bridgePort = BleLink::DefaultBridgePort,
        quint16 mainProgramPort = BleLink::DefaultMainProgramPort);
    ~WinBLEServerApplication() override;

    // False when the link server could not listen: the program then ends with 1.
    bool IsServing() const;

private:
    std::unique_ptr<TerminationSignal> mTermination;
    std::unique_ptr<WinBLEServer> mServer;
};
