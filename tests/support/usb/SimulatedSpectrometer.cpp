/*
 * Answers a host's spectrometer requests from values a test has scripted, and records the settings
 * the host sends. A spectrum read at pixel 0 picks and freezes one spectrum; reads at higher
 * pixels continue through that same copy, so changes made between them do not mix two spectra.
 * Scripted values lie under the device's mutex and the hold under its own, because a held read
 * keeps the first one locked.
 */
#include "tests/support/usb/SimulatedSpectrometer.h"

#include "hardware/transports/usb/SpectrometerLink.h"

#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstring>

SimulatedSpectrometer::SimulatedSpectrometer(int vendorId, int productId)
    : SimulatedUsbDevice(vendorId, productId)
{
}

void SimulatedSpectrometer::SetSerialNumber(const QByteArray& serial)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSerial = serial;
}

void SimulatedSpectrometer::SetInfoText(int slot, const QByteArray& text)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mInfoTexts[slot] = text;
}

void SimulatedSpectrometer::SetCalibrationBlock(const QByteArray& block)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mCalibrationBlock = block;
}

void SimulatedSpectrometer::SetSpectrum(const QVector<quint16>& counts)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mSpectrum = counts;
}

void SimulatedSpectrometer::QueueSpectrum(const QVector<quint16>& counts)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mQueued.append(counts);
}

void SimulatedSpectrometer::SetExposure(double countsPerMs, quint16 saturation)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A rate of 0 or less turns exposure off, and the scripted counts are sent unchanged.
    mCountsPerMs = countsPerMs;
    mSaturation = saturation;
}

void SimulatedSpectrometer::HoldSpectra(bool hold)
{
    std::lock_guard<std::mutex> lock(mHoldMutex);
    mHold = hold;
    mHoldChanged.notify_all();
}

bool SimulatedSpectrometer::WaitUntilHeld()
{
    std::unique_lock<std::mutex> lock(mHoldMutex);
    // Only the hold's mutex is taken here: waiting on the device's would block behind the very
    // read this looks for.
    return mHoldChanged.wait_for(lock, std::chrono::seconds(5), [this] { return mHeld; });
}

int SimulatedSpectrometer::SpectraRead() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSpectraRead;
}

qint32 SimulatedSpectrometer::IntegrationTime() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mIntegrationTime;
}

QStringList SimulatedSpectrometer::Settings() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mSettings;
}

QByteArray SimulatedSpectrometer::CalibrationBlock(const QVector<double>& coefficients, int byteLength)
{
    // Coefficients start at byte 8, eight bytes each: four of them give a length field of 32 and
    // lie at 8, 16, 24 and 32. A byteLength of 0 or more replaces only that field, not what is
    // written. Coefficients that do not fit whole are dropped.
    QByteArray block(SpectrometerLink::CalibrationBlockBytes, '\0');
    qToLittleEndian<quint32>(0x0CA1DA4A, block.data());
    qToLittleEndian<quint16>(3, block.data() + 4);
    qToLittleEndian<quint16>(
        quint16(byteLength >= 0 ? byteLength : 8 * coefficients.size()), block.data() + 6);
    for (int k = 0; k < coefficients.size() && 8 + 8 * (k + 1) <= block.size(); ++k) {
        quint64 bits = 0;
        std::memcpy(&bits, &coefficients[k], sizeof bits);
        qToLittleEndian<quint64>(bits, block.data() + 8 + 8 * k);
    }
    return block;
}

bool SimulatedSpectrometer::AnswerIn(int request, int value, int index, int maxLength, QByteArray& answer)
{
    switch (request) {
    case SpectrometerLink::SerialNumberRequest:
        answer = mSerial;
        return true;
    case SpectrometerLink::InfoTextRequest:
        // A slot never set is refused, whereas one set to an empty text is answered with no bytes.
        if (!mInfoTexts.contains(value))
            return false;
        answer = mInfoTexts.value(value);
        return true;
    case SpectrometerLink::CalibrationBlockRequest:
        if (index != SpectrometerLink::CalibrationBlockIndex || mCalibrationBlock.isEmpty())
            return false;
        answer = mCalibrationBlock;
        return true;
    case SpectrometerLink::SpectrumRequest: {
        if (value == 0) {
            {
                std::unique_lock<std::mutex> hold(mHoldMutex);
                // Announces the waiting read to WaitUntilHeld, then sleeps until the release or
                // the timeout. Without a hold the predicate is already true and the read goes
                // straight on.
                mHeld = mHold;
                mHoldChanged.notify_all();
                mHoldChanged.wait_for(hold, std::chrono::seconds(10), [this] { return !mHold; });
                mHeld = false;
            }
            mCurrent = mQueued.isEmpty() ? mSpectrum : mQueued.takeFirst();
            // Exposure replaces the counts but keeps the chosen spectrum's pixel count, and a
            // queued spectrum is still used up. At 100 counts per ms an integration time of 20000
            // gives 2000 counts, or 1500 if saturation is 1500.
            if (mCountsPerMs > 0.0) {
                const double counts = std::min<double>(mSaturation, mCountsPerMs * mIntegrationTime / 1000.0);
                mCurrent = QVector<quint16>(mCurrent.size(), quint16(counts));
            }
            ++mSpectraRead;
        }
        answer.clear();
        // Only whole pixels are sent: a maxLength of 5 carries two. A start past the last pixel
        // succeeds with an empty answer.
        for (int pixel = value; pixel < mCurrent.size() && answer.size() + 2 <= maxLength; ++pixel) {
            char word[2];
            qToLittleEndian<quint16>(mCurrent[pixel], word);
            answer.append(word, 2);
        }
        return true;
    }
    default:
        return SimulatedUsbDevice::AnswerIn(request, value, index, maxLength, answer);
    }
}

bool SimulatedSpectrometer::AcceptOut(int request, int value, int index, const QByteArray& data)
{
    // A payload shorter than four bytes counts as 0. The bytes FB FF FF FF at index 2 are logged
    // as "parameter 2 = -5".
    const qint32 word = data.size() >= 4 ? qFromLittleEndian<qint32>(data.constData()) : 0;
    switch (request) {
    case SpectrometerLink::IntegrationTimeRequest:
        mIntegrationTime = word;
        return true;
    case SpectrometerLink::SwitchRequest:
        mSettings << QStringLiteral("switch %1 %2").arg(index).arg(value ? "on" : "off");
        return true;
    case SpectrometerLink::ValueARequest:
    case SpectrometerLink::ValueBRequest:
        mSettings << QStringLiteral("value %1 = %2").arg(request).arg(word);
        return true;
    case SpectrometerLink::ParameterRequest:
        mSettings << QStringLiteral("parameter %1 = %2").arg(index).arg(word);
        return true;
    default:
        return SimulatedUsbDevice::AcceptOut(request, value, index, data);
    }
}
