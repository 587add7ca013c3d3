#pragma once
#include "hardware/transports/serial/SerialPortInfo.h"

#include <QByteArray>
#include <QString>

// A pseudo-terminal pair for one test: the test holds the master side and plays the device; a serial
// port opens the slave side (SlavePath) as it would open a real port. Threading: the test's thread.
class PseudoTerminal
{
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool IsValid() const { return mMaster >= 0; }
    QString SlavePath() const { return mSlavePath; }
    // The slave as the serial-port manager would list it, with the given USB ids (none: 0, 0).
    SerialPortInfo Info(quint16 vendorId = 0, quint16 productId = 0) const;

    // Writes every byte to the master side; false when the terminal would not take them in time.
    bool Write(const QByteArray& bytes, int timeoutMs = 5000);
    // Reads from the master side until count bytes came or the time passed.
    QByteArray Read(int count, int timeoutMs = 5000);
    // The device end goes away: the slave side hangs up.
    void CloseMaster();

private:
    int mMaster = -1;
    QString mSlavePath;
};
