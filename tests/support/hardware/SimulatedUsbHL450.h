#pragma once
#include "tests/support/usb/SimulatedUsbDevice.h"

// An HL450 on the simulated USB bus (product 257): it takes commands as vendor requests in this
// program's USB framing, answers the identity, a configuration block (0 when its checksum holds,
// 1 otherwise) and the one-shot reading the test sets, and sends the stream records the test gives
// on its bulk pipe. Threading: any thread (the base's mutex).
class SimulatedUsbHL450 : public SimulatedUsbDevice
{
public:
    explicit SimulatedUsbHL450(int vendorId);

    // Records the device sends from now on.
    void Stream(const QByteArray& records);
    void SetReadOnceReply(const QByteArray& reply);
    // The commands received, as "code data" in hex ("800a 0001...", "2" without data).
    QStringList Commands() const;
    // The data of the last command with that code.
    QByteArray LastData(int command) const;

protected:
    bool AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer) override;
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;
    int ProduceBulk(int endpoint, quint8* buffer, int length) override;

private:
    QByteArray mStream;
    QByteArray mReadOnceReply;
    QByteArray mLastBlock;
};
