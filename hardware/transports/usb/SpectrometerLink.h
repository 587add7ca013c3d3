#pragma once
#include <QByteArray>
#include <QString>

#include <mutex>
#include <vector>

class UsbDriver;

// The spectrometer as its interface talks to it: the model recognised by the USB ids (pixel count,
// usable wavelength range, protocol family), its serial number and information texts, the
// wavelength calibration block of the maker's own spectrometers, one spectrum at a time, the
// integration time, the switches and the device values. Requests beside the calibration block and
// the device values are this program's own (docs/usb-transport.md); a real device is read spectra
// only once its framing is known. Every operation fails without a device.
// Threading: any thread; the link's own mutex serialises the operations.
class SpectrometerLink
{
public:
    enum Family { NoFamily = 0, ControlTransfers = 1, CommandSet = 2, PacketProtocol = 3 };
    static constexpr int CalibrationBlockBytes = 256;
    static constexpr int SwitchCount = 8;

    // The program's own requests.
    static constexpr int InitialiseRequest = 0xD0;
    static constexpr int SerialNumberRequest = 0xD1;
    static constexpr int InfoTextRequest = 0xD2;
    static constexpr int IntegrationTimeRequest = 0xD3;
    static constexpr int SwitchRequest = 0xD4;
    static constexpr int SpectrumRequest = 0xD5;
    static constexpr int PixelsPerSpectrumRequest = 512;
    static constexpr int TextBytes = 64;
    // The device's own requests.
    static constexpr int CalibrationBlockRequest = 5;
    static constexpr int CalibrationBlockIndex = 0xA500;
    static constexpr int ValueARequest = 32;
    static constexpr int ValueBRequest = 33;
    static constexpr int ParameterRequest = 34;

    SpectrometerLink() = default;
    SpectrometerLink(const SpectrometerLink&) = delete;
    SpectrometerLink& operator=(const SpectrometerLink&) = delete;

    // Recognises and initialises the device; false (no device kept) for an unknown model or a failed
    // initialisation. Null detaches.
    bool Attach(UsbDriver* device);
    bool HasDevice() const;
    UsbDriver* GetDevice() const;
    int GetPixelCount() const;
    double GetMinimumWavelength() const;
    double GetMaximumWavelength() const;
    int GetFamily() const;

    // Empty on failure.
    QString ReadSerialNumber();
    bool ReadInfoText(int slot, QString& text);
    // The maker's family only; the block holds what came (256 bytes when whole).
    bool ReadCalibrationBlock(QByteArray& block);
    // One double per pixel read.
    bool ReadSpectrum(std::vector<double>& values);
    bool SetIntegrationTime(int microseconds);
    bool SetSwitch(int index, bool on);
    bool SetParameter(int index, int value);
    bool SetValueA(int value);
    bool SetValueB(int value);

    // The model of the USB ids: the family (NoFamily when unknown), pixel count and wavelength limits.
    struct Model
    {
        int mFamily = NoFamily;
        int mPixels = 0;
        double mMinimum = 0.0;
        double mMaximum = 0.0;
    };
    static Model ModelOf(int vendorId, int productId);

private:
    bool SendValue(int request, int index, qint32 value);
    bool ReadText(int request, int value, QString& text);

    mutable std::mutex mMutex;
    UsbDriver* mDevice = nullptr; // not owned
    Model mModel;
};
