#pragma once
#include <QThread>

namespace Korvel {
class IKorvel;
}

// A worker of the wireless scan: the hub's scan start and stop block for seconds (the bridge program's
// acknowledgement), so they run here and never on the main thread. The scanner gives the hub before
// each start and waits for the thread before it goes. Threading: SetHub on the main thread while the
// thread does not run; run on the thread.
class BluetoothLEScannerThread : public QThread
{
public:
    void SetHub(Korvel::IKorvel* hub) { mHub = hub; }

protected:
    Korvel::IKorvel* mHub = nullptr;
};
