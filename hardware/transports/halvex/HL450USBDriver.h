#pragma once
#include "hardware/transports/halvex/HL450Driver.h"

// An HL450 on USB (product 257) through the device's driver, which its manager keeps (not owned).
// Commands go as vendor requests and the stream comes on a bulk pipe; the framing is this program's
// own (docs/usb-transport.md). Main thread.
class HL450USBDriver : public HL450Driver
{
public:
    static constexpr int Product = 257;
    // Vendor request OUT with the command code as value and its data; IN with the code for its answer.
    static constexpr int CommandRequest = 0xC7;
    static constexpr int AnswerRequest = 0xC8;
    static constexpr int StreamEndpoint = 0x82;
    static constexpr int MostAnswerBytes = 64;
    static constexpr int ReadChunk = 2048;
    static constexpr int ReadBoundMs = 5;

    explicit HL450USBDriver(UsbDriver* device);
    ~HL450USBDriver() override;

    bool Connect() override;
    bool Read(QByteArray& bytes) override;
    bool Transfer(int command, const QByteArray& data, QByteArray* reply) override;
    UsbDriver* GetUsbDevice() const override { return mDevice; }

private:
    UsbDriver* mDevice = nullptr;
};
