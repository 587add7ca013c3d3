/*
 * Talks to one spectrometer through vendor requests on a driver it does not own. Attach must
 * succeed first: it looks up the model by USB ids, initialises the device and only then stores
 * both driver and model, which the other operations depend on. Each public operation on the link
 * takes the mutex for its whole length, transfers included, so a slow request holds up the getters
 * too. The private helpers ReadText and SendValue take no lock and rely on their caller holding
 * it, since the mutex is not recursive.
 */
#include "hardware/transports/usb/SpectrometerLink.h"

#include "hardware/transports/usb/UsbDriver.h"
#include "hardware/transports/usb/UsbVendorSettings.h"

#include <QDebug>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int MakerSpectrometerProduct = 32;
constexpr int CommandSetVendor = UsbVendorSettings::CommandSetSpectrometerVendorId;
constexpr int PacketProtocolVendor = UsbVendorSettings::PacketSpectrometerVendorId;
constexpr int ShortestPacketIntegrationUs = 4000;
constexpr int LongestPacketIntegrationUs = 1000000;

} // namespace

// The first family needs both vendor and product to match, while the other two are recognised by
// vendor alone. Unknown ids give a default Model with NoFamily and no pixels.
SpectrometerLink::Model SpectrometerLink::ModelOf(int vendorId, int productId)
{
    Model model;
    if (vendorId == UsbVendorSettings::MakerVendorId() && productId == MakerSpectrometerProduct)
        model = { ControlTransfers, 2048, 380.0, 950.0 };
    else if (vendorId == CommandSetVendor)
        model = { CommandSet, 2048, 340.0, 1020.0 };
    else if (vendorId == PacketProtocolVendor)
        model = { PacketProtocol, 2048, 190.0, 1100.0 };
    return model;
}

bool SpectrometerLink::Attach(UsbDriver* device)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The old device is dropped before anything is checked, so a failed Attach leaves the link
    // detached and does not fall back to the previous one.
    mDevice = nullptr;
    mModel = Model();
    if (!device)
        return true;
    const Model model = ModelOf(device->GetVendorId(), device->GetProductId());
    if (model.mFamily == NoFamily) {
        qWarning("SpectrometerLink : vendor %04x product %04x is no known spectrometer",
            device->GetVendorId(), device->GetProductId());
        return false;
    }
    // The family number goes along as the request's value.
    if (!device->VendorRequestOut(InitialiseRequest, model.mFamily, 0, nullptr, 0)) {
        qWarning("SpectrometerLink : the spectrometer on %s did not initialise",
            qPrintable(device->GetPortName()));
        return false;
    }
    mDevice = device;
    mModel = model;
    return true;
}

bool SpectrometerLink::HasDevice() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDevice != nullptr;
}

UsbDriver* SpectrometerLink::GetDevice() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mDevice;
}

int SpectrometerLink::GetPixelCount() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mModel.mPixels;
}

double SpectrometerLink::GetMinimumWavelength() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mModel.mMinimum;
}

double SpectrometerLink::GetMaximumWavelength() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mModel.mMaximum;
}

int SpectrometerLink::GetFamily() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mModel.mFamily;
}

// The caller must hold mMutex. On failure text is left as it was.
bool SpectrometerLink::ReadText(int request, int value, QString& text)
{
    if (!mDevice)
        return false;
    quint8 buffer[TextBytes] = {};
    int received = 0;
    if (!mDevice->VendorRequestIn(request, value, 0, buffer, TextBytes, &received))
        return false;
    // Keeps the search below inside the buffer whatever count the driver reports.
    received = std::clamp(received, 0, TextBytes);
    const auto* begin = reinterpret_cast<const char*>(buffer);
    // The text ends at the first zero byte or, without one, after the received bytes: 'A', 'B', 0,
    // 'C' gives "AB", and a full 64-byte answer needs no terminator.
    text = QString::fromLatin1(begin, int(std::find(begin, begin + received, '\0') - begin));
    return true;
}

QString SpectrometerLink::ReadSerialNumber()
{
    std::lock_guard<std::mutex> lock(mMutex);
    QString serial;
    return ReadText(SerialNumberRequest, 0, serial) ? serial : QString();
}

bool SpectrometerLink::ReadInfoText(int slot, QString& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return slot >= 0 && slot <= 0xFFFF && ReadText(InfoTextRequest, slot, text);
}

// The block is emptied first, so after a failure it never holds old data.
bool SpectrometerLink::ReadCalibrationBlock(QByteArray& block)
{
    std::lock_guard<std::mutex> lock(mMutex);
    block.clear();
    if (!mDevice || mModel.mFamily != ControlTransfers)
        return false;
    block.resize(CalibrationBlockBytes);
    int received = 0;
    if (!mDevice->VendorRequestIn(CalibrationBlockRequest, 0, CalibrationBlockIndex,
            reinterpret_cast<quint8*>(block.data()), CalibrationBlockBytes, &received)) {
        block.clear();
        return false;
    }
    // A short answer still counts as success: 100 received bytes leave a block of 100, so callers
    // that need the whole block must check its size.
    block.truncate(std::clamp(received, 0, CalibrationBlockBytes));
    return true;
}

bool SpectrometerLink::ReadSpectrum(std::vector<double>& values)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mDevice)
        return false;
    // Refused before values is resized, so the caller's vector stays untouched here.
    if (!mDevice->SpeaksOwnFraming()) {
        qWarning("SpectrometerLink : spectra of this spectrometer's protocol are not read");
        return false;
    }
    // Pieces of 16-bit counts, each request naming its first pixel; the first piece starts a spectrum.
    const int pixels = mModel.mPixels;
    values.resize(static_cast<std::size_t>(pixels));
    quint8 buffer[2 * PixelsPerSpectrumRequest];
    // With 2048 pixels this makes four requests, starting at pixels 0, 512, 1024 and 1536, of 1024
    // bytes each. The minimum below shortens the last piece when the count is no multiple of 512.
    for (int first = 0; first < pixels; first += PixelsPerSpectrumRequest) {
        const int wanted = std::min(PixelsPerSpectrumRequest, pixels - first);
        int received = 0;
        // A short piece fails the whole spectrum. By then values has its full size and holds the
        // earlier pieces, so its content must not be used after false.
        if (!mDevice->VendorRequestIn(SpectrumRequest, first, 0, buffer, 2 * wanted, &received)
            || received != 2 * wanted)
            return false;
        for (int i = 0; i < wanted; ++i)
            values[static_cast<std::size_t>(first + i)] = qFromLittleEndian<quint16>(buffer + 2 * i);
    }
    return true;
}

// The caller must hold mMutex. The value travels as four little-endian data bytes, since the
// request's value field stays 0.
bool SpectrometerLink::SendValue(int request, int index, qint32 value)
{
    if (!mDevice)
        return false;
    quint8 data[4];
    qToLittleEndian<qint32>(value, data);
    return mDevice->VendorRequestOut(request, 0, index, data, int(sizeof data));
}

bool SpectrometerLink::SetIntegrationTime(int microseconds)
{
    std::lock_guard<std::mutex> lock(mMutex);
    int value = microseconds;
    // Only this family is limited: 1000 microseconds becomes 4000 and 2000000 becomes 1000000. The
    // others get the number unchanged.
    if (mModel.mFamily == PacketProtocol)
        value = std::clamp(value, ShortestPacketIntegrationUs, LongestPacketIntegrationUs);
    return SendValue(IntegrationTimeRequest, 0, value);
}

bool SpectrometerLink::SetSwitch(int index, bool on)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mDevice || index < 0 || index >= SwitchCount)
        return false;
    // The state goes in the value field and the switch number, 0 to 7, in the index, so no data
    // bytes are needed.
    return mDevice->VendorRequestOut(SwitchRequest, on ? 1 : 0, index, nullptr, 0);
}

bool SpectrometerLink::SetParameter(int index, int value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // The family test also covers a detached link, whose model is NoFamily. The index is held to
    // the 16 bits a request field can carry.
    return mModel.mFamily == ControlTransfers && index >= 0 && index <= 0xFFFF
        && SendValue(ParameterRequest, index, value);
}

bool SpectrometerLink::SetValueA(int value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mModel.mFamily == ControlTransfers && SendValue(ValueARequest, 0, value);
}

bool SpectrometerLink::SetValueB(int value)
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mModel.mFamily == ControlTransfers && SendValue(ValueBRequest, 0, value);
}
