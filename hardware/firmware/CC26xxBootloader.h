#pragma once
#include <QtGlobal>

#include <initializer_list>
#include <memory>

class UsbDriver;

// The serial ROM boot loader of an interface's Bluetooth LE chip, reached through the interface's
// relay: each command packet (size, checksum, command, big-endian arguments) goes out with one
// vendor request, and a response, when one is wanted, comes back with a second. Made on the stack of
// one flashing procedure; the driver belongs to the interface. The thread of that procedure.
class CC26xxBootloader
{
public:
    static constexpr int BufferSize = 256;
    // The most data bytes one packet carries beside its size, checksum and command.
    static constexpr int MaxDataBytes = 252;
    static constexpr int StatusSuccess = 0x40;

    CC26xxBootloader();
    ~CC26xxBootloader();
    CC26xxBootloader(const CC26xxBootloader&) = delete;
    CC26xxBootloader& operator=(const CC26xxBootloader&) = delete;

    void SetDriver(UsbDriver* driver) { mDriver = driver; }
    UsbDriver* GetDriver() const { return mDriver; }

    // Sends the buffer's first length bytes (with their checksum unless they are at most two) and,
    // when asked, reads and checks the response into the buffer.
    bool DoCmd(int length, bool wantResponse);

    bool AutoBaud();
    bool Ping();
    bool BankErase();
    bool Download(quint32 address, quint32 size);
    // False, sending nothing, beyond MaxDataBytes.
    bool SendData(const quint8* data, int count);
    // The status byte, or -1 when the exchange failed or brought no status.
    int GetStatus();
    // 0 when the exchange failed or brought no whole identifier.
    quint32 GetChipId();
    bool MemoryRead(quint32 address, quint8* buffer, int count);

    int GetResponseLength() const { return mResponseLength; }
    // The packet to send, and afterwards the response.
    quint8* GetBuffer() { return mBuffer.get(); }
    const quint8* GetBuffer() const { return mBuffer.get(); }

private:
    // Size byte, command byte and the 32-bit arguments, big-endian; returns the packet length.
    int PutCommand(quint8 command, std::initializer_list<quint32> words = {});

    int mResponseLength = 0;
    std::unique_ptr<quint8[]> mBuffer;
    UsbDriver* mDriver = nullptr;
};
