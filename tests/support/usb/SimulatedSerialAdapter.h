#pragma once
#include "hardware/transports/serial/SerialLineSettings.h"
#include "tests/support/usb/SimulatedUsbDevice.h"

#include <QList>
#include <QPair>

// The maker's USB-to-serial adapter (product 256) on the simulated bus, speaking the program's own
// adapter requests (docs/serial-transport.md), with the device on its serial side played by the test:
// what the test sends reaches the host once the line is set and until a stop request; what the host
// sends is kept, and echoed back when asked. Threading: any thread; the device's mutex guards it.
class SimulatedSerialAdapter : public SimulatedUsbDevice
{
public:
    explicit SimulatedSerialAdapter(int vendorId);

    // Bytes from the serial side to the host.
    void SendToHost(const QByteArray& bytes);
    // Bytes the host sent through the adapter since the last call.
    QByteArray TakeFromHost();
    void SetEcho(bool echo);
    // The device on the serial side answers every send that contains request.
    void AnswerOnLine(const QByteArray& request, const QByteArray& answer);
    // Whether the line is set and passing bytes on (no stop request since).
    bool IsPassing() const;
    SerialLineSettings LineSettings() const;

protected:
    bool AcceptOut(int request, int value, int index, const QByteArray& data) override;
    int ProduceBulk(int endpoint, quint8* buffer, int length) override;
    bool AcceptBulk(int endpoint, const QByteArray& data) override;

private:
    bool mPassing = false;
    bool mEcho = false;
    SerialLineSettings mSettings;
    QByteArray mToHost;
    QByteArray mFromHost;
    QList<QPair<QByteArray, QByteArray>> mLineAnswers;
};
