/*
 * Presents a USB spectrometer as an interface with one channel and drives its acquisition.
 * ConnectToDevice attaches the driver and loads the wavelengths, PrepareSampling clears the last
 * run, StartSampling wakes the data thread, and PollForData passes its results to the sensor's
 * measurements. Those are series points first, then whole spectra over wavelength. mDeviceMutex
 * guards the spectrum processing state, mListsMutex the series, mSpectraMutex the finished
 * spectra, and mWakeMutex the changes that start or stop the thread.
 */
#include "hardware/interfaces/spectrometer/OOInterface.h"

#include "framework/core/platform/IModifierSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/timing/ZTimeSource.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/interfaces/spectrometer/OODataThread.h"
#include "hardware/interfaces/spectrometer/SpectrometerCalibrationFile.h"
#include "hardware/interfaces/spectrometer/SpectrometerWavelengths.h"
#include "hardware/macros/SavitzkyGolaySmoother.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/transports/usb/UsbDriver.h"

#include <QDebug>
#include <QDomElement>
#include <QFile>
#include <QSaveFile>

#include <atomic>

namespace {

constexpr int SpectrometerChannelKind = 2;
constexpr int KeepAliveInfoSlot = 1;
// Pixels below this one are never delivered: the detector's first pixels are masked.
constexpr int FirstDeliveredPixel = 6;
// Derived spectra may be empty, for example without a dark spectrum; this limit keeps them from
// being delivered.
constexpr int FewestSpectrumValues = 10;

// Shared by all interfaces, so two calibration files of one program run never get the same name.
std::atomic<int> CalibrationFileCounter { 0 };

// The catalog's sensor of the id gives the ten measurements; a catalog whose sensor of that id is
// another one (the starter catalog's) puts nothing on the channel.
bool IsSpectrometerDatasheet(int sensorId, int measurements)
{
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element))
        return false;
    int count = 0;
    for (QDomElement child = element.firstChildElement(QStringLiteral("Measurement")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("Measurement")))
        ++count;
    return count >= measurements;
}

qint64 SpectrometerNowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

} // namespace

// The thread starts as the last step because it works on this object's members; it sleeps until
// StartSampling sets mSampling.
OOInterface::OOInterface(int type)
    : mSmoothing(std::make_unique<SavitzkyGolaySmoother>())
{
    SetType(type);
    auto* channel = new OrvikInterfaceChannel;
    channel->SetChannelNumber(0);
    channel->SetKind(SpectrometerChannelKind);
    channel->SetPlugDetect(false);
    const QString name
        = ZHWResourceInfo::Instance().TranslateSensorString(QStringLiteral("SpectrometerChannel"));
    channel->SetName(name.isEmpty() ? QStringLiteral("Spectrometer") : name);
    AppendChannel(channel);
    mDataThread = std::make_unique<OODataThread>(*this);
    mDataThread->Start();
}

OOInterface::~OOInterface()
{
    {
        std::lock_guard<std::mutex> lock(mWakeMutex);
        // Set under the wake mutex, so the thread cannot miss it between testing its flags and
        // waiting.
        mStopRequested.store(true);
        mWakeCondition.notify_all();
    }
    // The thread uses the link and the mutexes, so it must have ended before the link is detached
    // and the members go.
    mDataThread->Join();
    mDataThread.reset();
    mLink.Attach(nullptr);
}

QString OOInterface::GetName()
{
    return ZHWResourceInfo::Instance().GetInterfaceName(GetType());
}

OrvikSensor* OOInterface::ChannelSensor() const
{
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    return channels.isEmpty() ? nullptr : channels.first()->GetOrvikSensor();
}

bool OOInterface::SetUsbDriver(UsbDriver* driver)
{
    return ConnectToDevice(driver);
}

UsbDriver* OOInterface::GetUsbDriver()
{
    return mLink.GetDevice();
}

bool OOInterface::IsConnected()
{
    return mLink.HasDevice();
}

// A null device detaches the present one and succeeds. For a new device the stored settings are
// sent again, so they survive a change of device.
bool OOInterface::ConnectToDevice(UsbDriver* device)
{
    {
        std::lock_guard<std::mutex> lock(mDeviceMutex);
        if (!mLink.Attach(device))
            return false;
        if (!device)
            return true;
        // Load fills mSerialNumber from the document along with the spectra, so they are kept when
        // the same device is attached afterwards and dropped for any other.
        const QString serial = mLink.ReadSerialNumber();
        const std::size_t pixels = static_cast<std::size_t>(mLink.GetPixelCount());
        const std::vector<double>& dark = mRound.GetDark();
        const std::vector<double>& reference = mRound.GetReference();
        // Spectra saved or taken with another device, or of another size, do not belong to this one.
        if ((!dark.empty() && dark.size() != pixels) || (!reference.empty() && reference.size() != pixels)
            || serial != mSerialNumber) {
            mRound.SetDark({});
            mRound.SetReference({});
        }
        mSerialNumber = serial;
        // The time is sent directly on the next line, so the data thread need not send it again.
        mIntegrationTimeChanged.store(false);
        mLink.SetIntegrationTime(mIntegrationTime.load());
        for (int i = 0; i < SpectrometerLink::SwitchCount; ++i)
            mLink.SetSwitch(i, mSwitches[static_cast<std::size_t>(i)]);
        // A device without its wavelengths is not kept: its driver may go with the failed attach.
        if (!ReadWavelengthCalibration()) {
            mLink.Attach(nullptr);
            return false;
        }
    }
    SetLampTemperature(mLampTemperature);
    SetSelectedWavelength(mSelectedWavelength);
    return true;
}

// Works on a local list and replaces mWavelengths only at the end, so a failed read leaves the
// earlier wavelengths in place. ConnectToDevice calls it with the device mutex held.
bool OOInterface::ReadWavelengthCalibration()
{
    const int pixels = mLink.GetPixelCount();
    std::vector<double> wavelengths;
    switch (GetType()) {
    case MakerType: {
        QByteArray block;
        mLink.ReadCalibrationBlock(block);
        if (!SpectrometerWavelengths::FromCalibrationBlock(block, pixels, wavelengths))
            return false;
        break;
    }
    case OutsideMakerType: {
        double coefficients[4] = {};
        // Texts 1 to 4 hold one coefficient each and fill entries 0 to 3; a text that is not a
        // number counts as 0.
        for (int slot = 1; slot <= 4; ++slot) {
            QString text;
            if (!mLink.ReadInfoText(slot, text)) {
                qWarning("OOInterface : information text %d could not be read", slot);
                return false;
            }
            coefficients[slot - 1] = text.trimmed().toDouble();
        }
        wavelengths = SpectrometerWavelengths::FromCubic(coefficients, pixels);
        break;
    }
    case UVVisType: {
        // This type keeps its coefficients together in the single text 0.
        QString text;
        if (!mLink.ReadInfoText(0, text)) {
            qWarning("OOInterface : information text 0 could not be read");
            return false;
        }
        double coefficients[4] = {};
        SpectrometerWavelengths::CoefficientsFromText(text, coefficients);
        wavelengths = SpectrometerWavelengths::FromCubic(coefficients, pixels);
        break;
    }
    // Other types load no wavelengths and still connect; DeliverSpectra delivers nothing while the
    // list is empty.
    default:
        return true;
    }
    mWavelengths = std::move(wavelengths);
    // Sets the first and last pixel, which later limit what DeliverSpectra hands out.
    SpectrometerWavelengths::UsablePixels(
        mWavelengths, mLink.GetMinimumWavelength(), mLink.GetMaximumWavelength(), mFirstPixel, mLastPixel);
    return true;
}

// Clears the change flag so that the data thread does not send the time a second time.
bool OOInterface::SetIntegrationTimeNow(int microseconds)
{
    mIntegrationTime.store(microseconds);
    mIntegrationTimeChanged.store(false);
    return mLink.SetIntegrationTime(microseconds);
}

void OOInterface::PollForConnections()
{
    UsbDriver* device = mLink.GetDevice();
    if (device && device->GetConnectionKind() == LinkedUsbConnection) {
        // A read now and then keeps the wireless link from going to sleep.
        const qint64 now = SpectrometerNowMs();
        if (now - mLastKeepAliveMs >= KeepAliveMs) {
            mLastKeepAliveMs = now;
            // ReadRound holds this mutex for a whole read, so the keep-alive waits for its end and
            // never mixes with it.
            std::lock_guard<std::mutex> lock(mDeviceMutex);
            QString discarded;
            mLink.ReadInfoText(KeepAliveInfoSlot, discarded);
        }
    }
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    if (channels.isEmpty() || channels.first()->GetOrvikSensor())
        return;
    // Reached on every poll while the channel is empty, so the warning is given once only.
    if (!IsSpectrometerDatasheet(SensorId, MeasurementCount)) {
        if (!mNoSensorLogged)
            qWarning(
                "OOInterface : the catalog's sensor %d is no spectrometer sensor; the channel stays empty",
                SensorId);
        mNoSensorLogged = true;
        return;
    }
    AddSensorToChannel(channels.first(), SensorId, false);
}

void OOInterface::PollForData()
{
    // The first poll of a run releases the data thread after its first spectrum. No notify is
    // needed, as the thread looks at the flag every SliceMs.
    mHoldOff.store(false);
    if (mReadFailed.load()) {
        // Ends the run before the error is raised and clears the flag, so one failure gives one
        // error. A spectrum not yet collected is given up.
        mSampling.store(false);
        mReadFailed.store(false);
        mNewSpectrum.store(false);
        if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
            Korvel::ErrorEventArgs arguments(DataReadError, 0, true);
            hub->OnError.Raise(*hub, arguments);
        }
    }
    if (!mNewSpectrum.exchange(false))
        return;
    OrvikSensor* sensor = ChannelSensor();
    // Guards the indexing below: the series use the first SeriesCount measurements and the spectra
    // the next ones.
    if (!sensor || sensor->GetMeasurements(true).size() < MeasurementCount)
        return;
    const QVector<OrvikMeasurement*> measurements = sensor->GetMeasurements(true);
    {
        std::lock_guard<std::mutex> lock(mListsMutex);
        for (int i = 0; i < SeriesCount; ++i) {
            QVector<double>& list = mSeriesLists[static_cast<std::size_t>(i)];
            // A list holds time and value in turn, so 6 numbers are 3 points. They are handed over
            // one at a time, and the thread cannot append until the lock is released.
            const int pairs = list.size() / 2;
            for (int p = 0; p < pairs; ++p)
                measurements[i]->NewData(list.constData() + 2 * p, 1);
            list.remove(0, 2 * pairs);
        }
    }
    DeliverSpectra(sensor);
}

void OOInterface::DeliverSpectra(OrvikSensor* sensor)
{
    std::unique_ptr<Spectra> finished;
    {
        std::lock_guard<std::mutex> lock(mSpectraMutex);
        // Takes ownership under the lock, so the slow delivery afterwards does not hold up the
        // data thread.
        finished = std::move(mFinished);
    }
    if (!finished || mWavelengths.empty())
        return;
    const QVector<OrvikMeasurement*> measurements = sensor->GetMeasurements(true);
    // The order fixes the target: spectrum k goes to measurement SeriesCount + k.
    const std::vector<double>* spectra[] = { &finished->mIntensity, &finished->mDarkCorrected,
        &finished->mAbsorbance, &finished->mTransmittance, &finished->mBlackbodyWeighted };
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    QVector<double> pairs;
    for (int k = 0; k < SeriesCount; ++k) {
        const std::vector<double>& values = *spectra[k];
        if (values.size() < static_cast<std::size_t>(FewestSpectrumValues))
            continue;
        OrvikMeasurement* measurement = measurements[SeriesCount + k];
        Korvel::MeasurementEventArgs arguments(measurement);
        if (hub)
            measurement->TriggerFoundEvent.Raise(*hub, arguments);
        // The diagnostic chords show a stored spectrum in the transmittance's place, cut to its count.
        std::vector<double> shown;
        if (k == TransmittanceSpectrumIndex - SeriesCount)
            shown = DiagnosticSpectrum(*finished);
        const std::vector<double>& delivered = shown.empty() ? values : shown;
        // Matches the length of the spectrum it replaces, filling up with zeros where it is
        // shorter. The reference taken above stays valid because the vector object remains the
        // same.
        if (!shown.empty())
            shown.resize(values.size());
        pairs.clear();
        // No index may pass the end of either list: with last pixel 2047, 2000 values and 2048
        // wavelengths it ends at 1999.
        const int last = std::min({ mLastPixel, int(values.size()) - 1, int(mWavelengths.size()) - 1 });
        for (int i = std::max(mFirstPixel, FirstDeliveredPixel); i <= last; ++i)
            pairs << mWavelengths[static_cast<std::size_t>(i)] + mWavelengthOffset
                  << delivered[static_cast<std::size_t>(i)];
        // The count is in pairs, half the number of stored values.
        measurement->NewData(pairs.constData(), pairs.size() / 2);
        if (hub)
            measurement->CaptureCompleteEvent.Raise(*hub, arguments);
    }
}

// An empty result means that the real transmittance is shown, which is also the case when the
// chosen stored spectrum is empty. GetDark and GetReference take the device mutex, so this may
// wait for a read in progress.
std::vector<double> OOInterface::DiagnosticSpectrum(const Spectra& finished)
{
    if (!IModifierSource::AreShiftAndControlDown())
        return {};
    const auto held = [](Qt::Key keypadKey, Qt::Key letter) {
        return IModifierSource::IsKeyHeld(keypadKey, true) || IModifierSource::IsKeyHeld(letter, false);
    };
    if (held(Qt::Key_Plus, Qt::Key_K))
        return GetDark();
    if (IModifierSource::IsKeyHeld(Qt::Key_F3, false) || IModifierSource::IsKeyHeld(Qt::Key_R, false))
        return GetReference();
    if (held(Qt::Key_9, Qt::Key_I))
        return finished.mIntensity;
    return {};
}

void OOInterface::SendDiagnosticSwitches()
{
    if (!IModifierSource::AreShiftAndControlDown())
        return;
    const auto held = [](Qt::Key keypadKey, Qt::Key other, bool otherOnKeypad) {
        return IModifierSource::IsKeyHeld(keypadKey, true)
            || IModifierSource::IsKeyHeld(other, otherOnKeypad);
    };
    // Sent for this run only: the stored switches stay as the user set them.
    const bool on[] = { held(Qt::Key_1, Qt::Key_A, false),
        IModifierSource::IsKeyHeld(Qt::Key_F4, false) || IModifierSource::IsKeyHeld(Qt::Key_S, false),
        held(Qt::Key_4, Qt::Key_D, false), held(Qt::Key_6, Qt::Key_F, false) };
    // Sends switches 3 to 6 together: with only the second key held, 4 goes on while 3, 5 and 6 go
    // off. Without Shift and Control nothing is sent.
    for (int i = 0; i < 4; ++i)
        mLink.SetSwitch(3 + i, on[i]);
}

// Refused during a run, because it clears what the data thread fills.
bool OOInterface::PrepareSampling()
{
    if (mSampling.load())
        return false;
    {
        // The three mutexes are taken one after another, not inside each other. ReadRound takes
        // the other two while holding this one, so nesting them here in another order could
        // deadlock.
        std::lock_guard<std::mutex> lock(mDeviceMutex);
        mRound.SetAveraging(mRound.GetAveraging());
        mRound.ClearSpectra();
        mPendingAveraging.store(0);
        mSampleIndex = 0;
    }
    {
        std::lock_guard<std::mutex> lock(mSpectraMutex);
        mFinished.reset();
    }
    std::lock_guard<std::mutex> lock(mListsMutex);
    for (QVector<double>& list : mSeriesLists)
        list.clear();
    return true;
}

bool OOInterface::StartSampling(int)
{
    if (mSampling.load())
        return false;
    OrvikSensor* sensor = ChannelSensor();
    const double period = sensor ? sensor->GetSamplePeriod(true) : 1.0;
    // Whole milliseconds: 0.25 s gives 250. Periods of 0 or less, or of a day or more, fall back
    // to 1000 ms.
    mPeriodMs.store(period > 0.0 && period < 86400.0 ? int(period * 1000.0) : 1000);
    SendDiagnosticSwitches();
    // Waits before the wake mutex is taken, so that it is not held during the pause.
    ZTimeSource::SleepMs(StartDelayMs);
    std::lock_guard<std::mutex> lock(mWakeMutex);
    // Start time, flags and run number change under one lock, so the thread wakes to a complete
    // new run. The start time is taken after the pause, which therefore does not count as run
    // time.
    mStartNs.store(ZTimeSource::NowNs());
    mReadFailed.store(false);
    mNewSpectrum.store(false);
    mHoldOff.store(true);
    mDataThread->NewRun();
    mSampling.store(true);
    mWakeCondition.notify_all();
    return true;
}

// Does not wait for the thread: a read already under way runs to its end and may still publish its
// spectrum.
bool OOInterface::StopSampling()
{
    {
        std::lock_guard<std::mutex> lock(mWakeMutex);
        mSampling.store(false);
        mWakeCondition.notify_all();
    }
    OrvikInterface::StopSampling();
    return true;
}

bool OOInterface::IsInUse()
{
    return true;
}

QString OOInterface::GetDeviceName()
{
    UsbDriver* device = mLink.GetDevice();
    // Without a device, or with a direct connection, the port name serves; otherwise the device
    // describes itself.
    if (!device || device->GetConnectionKind() == DirectUsbConnection)
        return GetPortName();
    return device->GetDeviceDescription();
}

QString OOInterface::GetSerialNumber()
{
    return mSerialNumber;
}

Korvel::ISpectrometerSettings* OOInterface::AsSpectrometerSettings()
{
    return this;
}

bool OOInterface::Save(QDomElement& element)
{
    // Keeps using the earlier file name while it still leads to a path. A new name joins the low
    // 32 bits of this object's address, as 8 hex digits, with the counter, as in
    // SpecCal_0012ab40_1.tmp.
    if (mCalibrationFileName.isEmpty() || AbsoluteFilePath(mCalibrationFileName).isEmpty()) {
        const QString name = QStringLiteral("SpecCal_%1_%2.tmp")
                                 .arg(quint32(quintptr(this)), 8, 16, QLatin1Char('0'))
                                 .arg(++CalibrationFileCounter);
        mCalibrationFileName = BuildContentPath(ContentData, name);
    }
    QByteArray bytes;
    {
        // Covers only the encoding, so the data thread does not wait for the disk.
        std::lock_guard<std::mutex> lock(mDeviceMutex);
        bytes = SpectrometerCalibrationFile::Encode(mRound.GetReference(), mRound.GetDark(), mWavelengths);
    }
    if (!bytes.isEmpty()) {
        const QString path = AbsoluteFilePath(mCalibrationFileName);
        // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file
        // as it was. The element naming the file is added only after the commit.
        QSaveFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()
            && file.commit()) {
            QDomElement child = element.ownerDocument().createElement(QStringLiteral("SpectrometerCal"));
            child.setAttribute(QStringLiteral("FileName"), mCalibrationFileName);
            element.appendChild(child);
        } else {
            qWarning("OOInterface : the calibration file %s was not written: %s", qPrintable(path),
                qPrintable(file.errorString()));
        }
    }
    element.setAttribute(QStringLiteral("SerialNumber"), mSerialNumber);
    OrvikInterface::Save(element);
    return true;
}

bool OOInterface::Load(const QDomElement& element)
{
    // Must be known before a device is attached, as ConnectToDevice compares it to decide whether
    // the loaded spectra stay.
    mSerialNumber = element.attribute(QStringLiteral("SerialNumber"));
    const QDomElement child = element.firstChildElement(QStringLiteral("SpectrometerCal"));
    if (!child.isNull()) {
        mCalibrationFileName = child.attribute(QStringLiteral("FileName"));
        // A stored name that leaves the staging folder counts as missing.
        const QString path = AbsoluteFilePath(mCalibrationFileName);
        QFile file(path);
        std::vector<double> reference;
        std::vector<double> dark;
        if (path.isEmpty()) {
            // With the name cleared, the next Save makes a new one.
            mCalibrationFileName.clear();
        } else if (file.open(QIODevice::ReadOnly)
            && SpectrometerCalibrationFile::Decode(file.readAll(), reference, dark)) {
            std::lock_guard<std::mutex> lock(mDeviceMutex);
            mRound.SetReference(reference);
            mRound.SetDark(dark);
        }
    }
    OrvikInterface::Load(element);
    return true;
}

// Returns a copy, because a reference would outlive the lock while the spectrum can still be
// replaced.
std::vector<double> OOInterface::GetDark()
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    return mRound.GetDark();
}

std::vector<double> OOInterface::GetReference()
{
    std::lock_guard<std::mutex> lock(mDeviceMutex);
    return mRound.GetReference();
}
