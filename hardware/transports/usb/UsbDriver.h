#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One USB device as the program talks to it: its identity, vendor requests on the control pipe and
// bulk transfers. The base class is the null driver: it names no device and every transfer fails.
// A driver belongs to its manager (UsbDriverMgr), which deletes it when the device leaves or is
// released; device objects only borrow it. Threading: vendor requests on the main thread, or on the
// firmware manager's worker while its step runs (the hardware manager then leaves the buses and the
// interfaces alone); bulk transfers also on the stream thread of the one device object bound to the
// driver. Transfers are independent, so a driver keeps no lock of its own.
class UsbDriver
{
public:
    UsbDriver();
    virtual ~UsbDriver();
    UsbDriver(const UsbDriver&) = delete;
    UsbDriver& operator=(const UsbDriver&) = delete;

    virtual int GetVendorId() const;
    virtual int GetProductId() const;
    // Wired devices: "USB:" and the device's bus position; wireless links: the device behind them.
    virtual QString GetPortName() const;
    // 1 a direct USB connection, 2 USB requests carried over a wireless link, 0 the null driver.
    virtual int GetConnectionKind() const;
    virtual QString GetDeviceDescription() const;

    // One vendor request addressed to the device; received (when given) is the count that came.
    virtual bool VendorRequestIn(
        int request, int value, int index, quint8* buffer, int maxLength, int* received = nullptr);
    virtual bool VendorRequestOut(int request, int value, int index, const quint8* data, int length);

    // Bounded bulk transfers. A read that times out succeeds with what came (possibly nothing);
    // false means the pipe or the device failed.
    virtual bool BulkRead(int endpoint, quint8* buffer, int length, int& received, int timeoutMs);
    virtual bool BulkWrite(int endpoint, const quint8* data, int length, int timeoutMs);
    // Drops what the device has queued on an in pipe.
    virtual bool FlushPipe(int endpoint);

    // The bus's 11-bit frame number, -1 when the driver cannot tell.
    virtual int GetCurrentFrameNumber();
    // Whether the device behind speaks this program's own stream records and wrapped requests
    // (docs/usb-transport.md); devices whose real framing is not known get control transfers only.
    virtual bool SpeaksOwnFraming() const;

    // Loads the interface controller's RAM patch. Its image is not shipped: logs and fails.
    bool LoadRamPatch();
    // The steps of a patch load: controller held in reset, the image in pieces of at most 1000 bytes
    // from address 0, reset released.
    bool LoadRamImage(const QByteArray& image);

    // The two null drivers that stand for "no driver": the first for the USB-to-serial adapter, the
    // second for the universal interface's device object.
    static UsbDriver& SerialAdapterNullDriver();
    static UsbDriver& UniversalInterfaceNullDriver();
};
