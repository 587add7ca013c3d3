// BLEInterface: logging on the device while no program is connected, and the harvest of its log.
#include "hardware/interfaces/wireless/BLEInterface.h"

#include "hardware/interfaces/wireless/WirelessLogParser.h"
#include "hardware/macros/OrvikMeasurementMacro.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/events/HarvestDataProgressEventArgs.h"
#include "hardware/measurements/LiveHardwareHub.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikMeasurement.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "hardware/transports/ble/IBLEDevice.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"
#include "hardware/transports/ble/driver/OrvikBLEProtocol.h"

#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int LoggingAccelerometerType = 1047;
// In seconds, as GetSamplePeriod() gives it.
constexpr double FastLoggingPeriod = 0.001;
constexpr int EkgType = 1063;
// GetLogCapacity() counts this fixed rate for channel 1 of such a device instead of one worked out
// from a period.
constexpr double EkgSecondChannelBytesPerSecond = 6.0;
constexpr int LoggedSampleSize = 2;
constexpr int LogTimestampBytes = 2;
// A log no longer than this holds no block; a length beyond the memory by more is not believed.
constexpr int EmptyLogBytes = 2;
constexpr int LogLengthAllowance = 100;
constexpr double MicrosPerSecond = 1000000.0;
constexpr int TriggerRingPairs = 0x4000;
constexpr double LoggedPostTriggerSeconds = 10000.0;
// A counter whose sensor stays active with a zero logged period.
constexpr int AlwaysLoggedSensorId = 2086;

// A logging period in microseconds as the device takes it; false when none fits.
bool LoggingMicros(double micros, quint32* value)
{
    // The range is checked before the conversion because casting a double that does not fit is
    // undefined. The cast drops the fraction, so 1000.7 becomes 1000, and a refused value leaves
    // the output alone.
    if (!std::isfinite(micros) || micros < 0.0 || micros > double(std::numeric_limits<quint32>::max()))
        return false;
    *value = quint32(micros);
    return true;
}

} // namespace

// One harvest of the log memory: the download, one burst a step, then the decoding of its blocks.
class BLEInterface::LogExport : public WirelessLogParser::Reader
{
public:
    // With metadataOnly the session only looks at the set-up: the device keeps logging, no
    // progress is reported, and one burst is read. The owner is held by reference and must outlive
    // the session.
    LogExport(BLEInterface& owner, bool metadataOnly)
        : mOwner(owner)
        , mMetadataOnly(metadataOnly)
    {
    }

    LogExportState Begin();
    // To be called as long as the last state was Running; each call does one burst or the whole
    // decoding.
    LogExportState Step();

    // WirelessLogParser::Reader
    void OnStartTime(qint64 ms) override
    {
        // The offset is cleared with each new start time, so an offset counts only when it follows
        // its start.
        mOwner.mLogStartMs = ms;
        mOwner.mLogStartOffsetMs = 0;
    }
    void OnStartOffset(quint32 ms) override { mOwner.mLogStartOffsetMs = qint32(ms); }
    // The periods are matched to channels by their order of arrival, not by the argument left
    // unnamed here.
    void OnPeriod(int, quint32 periodUs) override { mPeriods.append(periodUs); }
    void OnTrigger(const WirelessLogParser::Trigger& trigger) override;
    bool OnSampleBlock(int, int offset) override;
    void OnSamples(int channel, const quint8* bytes, int count) override;
    bool OnBlockEnd(int tag) override;

private:
    LogExportState Download();
    LogExportState Decode();
    LogExportState Fail();
    void ApplyCollectedPeriods();
    // True means that a listener asked to cancel. A look at the set-up reports nothing and so
    // cannot be cancelled this way.
    bool Report(int percent) { return !mMetadataOnly && mOwner.ReportHarvestProgress(percent, false, false); }

    BLEInterface& mOwner;
    const bool mMetadataOnly;
    bool mDecoding = false;
    bool mCancelled = false;
    // Tells a log waiting to be decoded from one with nothing to decode, since Decode() is reached
    // in both cases.
    bool mDownloaded = false;
    QByteArray mLog;
    // How much of mLog is filled, which is also the next address to read in the log region.
    int mOffset = 0;
    int mBlockSize = 0;
    QElapsedTimer mDownloadTime;
    // In microseconds, one for each channel in order, and emptied once they are applied to the
    // sensors.
    QVector<quint32> mPeriods;
};

// LogExport is a complete type only in this source file, so the owning pointer needs a deleter
// defined here.
void BLEInterface::LogExportDeleter::operator()(LogExport* session) const
{
    delete session;
}

// Running is returned only when there are bytes to download; an empty log is finished off at once
// through Decode(). A full harvest stops the logging before it asks for the length and restores
// the calibration before any sample is decoded.
BLEInterface::LogExportState BLEInterface::LogExport::Begin()
{
    OrvikBLEDriver* driver = mOwner.mDriver.get();
    if (!driver)
        return LogExportState::Failed;
    if (!mMetadataOnly) {
        driver->StopLogging();
        if (!mOwner.RestoreCalibrationInformation()) {
            qWarning("ExportLoggedData: Failed to restore calibration info");
            return LogExportState::Failed;
        }
    }
    bool logging = false;
    bool newData = false;
    int length = 0;
    int memorySize = 0;
    if (!driver->GetLogStatus(logging, newData, length, memorySize)) {
        // Without the length nothing can be downloaded: an empty harvest would pass for a done one.
        qWarning("ExportLoggedData: Failed to read the log status");
        return Fail();
    }
    // Kept in the owner because GetLogCapacity() divides this size by the data rate.
    mOwner.mLogMemorySize = memorySize;
    if (Report(-1))
        return LogExportState::Failed;
    // The sum is made in 64 bits so that it cannot overflow. With a memory of 1000000 bytes, a
    // length of 1000100 is still accepted and then cut to 1000000, while 1000101 is handled as an
    // empty log.
    if (length <= EmptyLogBytes || qint64(length) > qint64(memorySize) + LogLengthAllowance)
        return Decode();
    // Only what the memory holds is read.
    mLog = QByteArray(std::min(length, memorySize), '\0');
    mBlockSize = driver->GetBurstBlockSize(true);
    mDownloadTime.start();
    if (mLog.isEmpty())
        return Decode();
    // The bar starts at nothing done, even when the first block is the whole log.
    if (Report(0))
        return LogExportState::Failed;
    return LogExportState::Running;
}

BLEInterface::LogExportState BLEInterface::LogExport::Step()
{
    return mDecoding ? Decode() : Download();
}

// Moves one burst from flash to the device's RAM and from there into mLog, in that order, as the
// RAM holds only the latest piece. An error raised meanwhile by an event handler ends the download
// at its next step.
BLEInterface::LogExportState BLEInterface::LogExport::Download()
{
    OrvikBLEDriver* driver = mOwner.mDriver.get();
    if (!driver || mOwner.mErrorPending.load()) {
        qWarning("ExportLoggedData: the device went away during the download");
        return Fail();
    }
    const int length = mLog.size();
    // The last piece may be shorter: a log of 1000 bytes in blocks of 240 ends with 40 bytes at
    // offset 960.
    const int size = std::min(mBlockSize, length - mOffset);
    int moved = 0;
    if (!driver->ReadFlashIntoRam(true, OrvikBLEProtocol::LogRegion, quint32(mOffset), size, moved)
        || moved < size) {
        qWarning("Failed to copy burst of %d bytes of data to flash addr 0x%06d", size, mOffset);
        return Fail();
    }
    if (!driver->BurstRead(reinterpret_cast<quint8*>(mLog.data()) + mOffset, size)) {
        qWarning("Failed to send burst of %d bytes of data to RAM", size);
        return Fail();
    }
    mOffset += size;
    // For a look at the set-up, cutting the log to what has been read makes this the only burst.
    // Otherwise the download fills the first half of the bar: 300 of 1000 bytes show as 15
    // percent.
    if (mMetadataOnly) {
        mLog.truncate(mOffset);
    } else if (Report(int(qint64(mOffset) * 50 / length))) {
        return LogExportState::Failed;
    }
    if (mOffset < mLog.size())
        return LogExportState::Running;
    qDebug("***** Download time: %d ms", int(mDownloadTime.elapsed()));
    // Decoding waits for the next step, so the caller gets control back between the two phases.
    mDecoding = true;
    mDownloaded = true;
    return LogExportState::Running;
}

// Runs in one go, with the parser calling back into this object for each block. An empty log skips
// the parsing and still ends as Done, with a finished report in a full harvest.
BLEInterface::LogExportState BLEInterface::LogExport::Decode()
{
    if (!mDownloaded) {
        if (!mMetadataOnly && mOwner.ReportHarvestProgress(100, true, false))
            return LogExportState::Failed;
        return LogExportState::Done;
    }
    const QVector<OrvikInterfaceChannel*>& channels = mOwner.GetOrvikChannels();
    // Indexed by channel; a channel without a sensor keeps the size 0.
    QVector<int> sampleSizes(channels.size(), 0);
    for (int i = 0; i < channels.size(); ++i) {
        OrvikSensor* sensor = channels[i]->GetOrvikSensor();
        if (!sensor)
            continue;
        sampleSizes[i] = sensor->GetFrameSize() > 0 ? sensor->GetFrameSize() : LoggedSampleSize;
        if (!mMetadataOnly) {
            // Old samples must go before the parser delivers new ones.
            sensor->ResetForSampling();
            // The device logs every channel from the log's start; the stagger of live runs is not in
            // the log (the next run's start staggers the sensors again).
            sensor->SetStartTimeOffset(0.0);
        }
    }
    WirelessLogParser parser(*this);
    parser.SetSampleSizes(sampleSizes);
    parser.Parse(reinterpret_cast<const quint8*>(mLog.constData()), mLog.size());
    // The raw bytes are no longer needed and are released before the sensors are finished. This
    // must not come earlier, as OnSampleBlock() uses the log's size.
    mLog = QByteArray();
    if (mCancelled)
        return LogExportState::Failed;
    if (mMetadataOnly)
        return LogExportState::Done;
    // What the sensors' buffers still hold belongs to the run.
    for (OrvikInterfaceChannel* channel : channels) {
        if (OrvikSensor* sensor = channel->GetOrvikSensor()) {
            sensor->FinishSampling();
            for (OrvikMeasurement* measurement : sensor->GetMeasurements(true)) {
                if (OrvikMeasurementMacro* macro = measurement->GetMacro())
                    macro->GetSampleBuffer().Flush(true);
            }
        }
    }
    // Reported only after the buffers are flushed, so that a listener told of the end finds the
    // whole run. A cancel even here turns the result into Failed.
    if (mOwner.ReportHarvestProgress(100, true, false))
        return LogExportState::Failed;
    return LogExportState::Done;
}

// Listeners of a full harvest get a report with both finished and failed set. A look at the set-up
// fails without a report but raises the owner's error flag as well.
BLEInterface::LogExportState BLEInterface::LogExport::Fail()
{
    if (!mMetadataOnly)
        mOwner.ReportHarvestProgress(0, true, true);
    mOwner.mErrorPending.store(true);
    return LogExportState::Failed;
}

void BLEInterface::LogExport::OnTrigger(const WirelessLogParser::Trigger& trigger)
{
    // The trigger needs the period of its channel, so it must come while the collected periods are
    // still held: OnBlockEnd() applies and clears them when the trigger's own block ends. A zero
    // period means that the channel was not logged.
    if (trigger.mIndex >= mPeriods.size() || mPeriods[trigger.mIndex] == 0)
        return;
    OrvikTriggerState* state = LiveTriggerState();
    OrvikHardware* hub = LiveHardwareHub();
    if (!state || !hub)
        return;
    // The device triggered while it logged: the run starts at the trigger.
    state->mCaptureReleased = true;
    state->mPostTriggerTime = LoggedPostTriggerSeconds;
    // The number of samples before the trigger times their period: 20 samples at 50000 us put the
    // trigger at 1.0 s.
    state->mTriggerTime = mPeriods[trigger.mIndex] / MicrosPerSecond * trigger.mPre;
    QVector<OrvikMeasurement*> measurements;
    hub->CollectMeasurements(measurements);
    for (OrvikMeasurement* measurement : qAsConst(measurements)) {
        if (OrvikMeasurementMacro* macro = measurement->GetMacro()) {
            // The buffer is set up first, so that the trigger is applied to the buffer the logged
            // samples will go into.
            macro->SetBuffer(TriggerRingPairs, false);
            macro->GetSampleBuffer().ApplyTrigger();
        }
    }
}

bool BLEInterface::LogExport::OnSampleBlock(int, int offset)
{
    // The first samples end a look at the set-up.
    if (mMetadataOnly)
        return false;
    // Decoding fills the second half of the bar: offset 600 of 1000 gives 30 + 50, or 80 percent.
    // The lower bound of 1 keeps an empty log from dividing by zero.
    if (mOwner.ReportHarvestProgress(
            int(qint64(offset) * 50 / std::max(1, mLog.size())) + 50, false, false)) {
        mCancelled = true;
        return false;
    }
    return true;
}

void BLEInterface::LogExport::OnSamples(int channel, const quint8* bytes, int count)
{
    // Samples of a channel that has no sensor now are dropped.
    if (OrvikSensor* sensor = mOwner.SensorOnChannel(channel))
        sensor->DeliverRawSamples(bytes, count, false);
}

bool BLEInterface::LogExport::OnBlockEnd(int tag)
{
    // Period blocks come one after another, so the end of the first block of another kind shows
    // that the group is complete.
    if (tag != WirelessLogParser::PeriodTag && !mPeriods.isEmpty())
        ApplyCollectedPeriods();
    return !mCancelled;
}

// Carries the logged set-up over to the sensors: who was on, and how fast. Periods beyond the
// present channels are ignored, and channels without a period keep their settings. The caller
// makes sure that at least one period is there.
void BLEInterface::LogExport::ApplyCollectedPeriods()
{
    const int count = std::min(mOwner.GetOrvikChannels().size(), mPeriods.size());
    for (int i = 0; i < count; ++i) {
        OrvikSensor* sensor = mOwner.SensorOnChannel(i);
        // A zero period marks a sensor that was off, except for the one that is logged without a
        // period.
        if (sensor && (mPeriods[i] != 0 || sensor->GetSensorID() == AlwaysLoggedSensorId))
            sensor->SetUserTurnedOn(true);
        else if (sensor)
            sensor->SetUserTurnedOn(false);
    }
    for (int i = 0; i < count; ++i) {
        if (OrvikSensor* sensor = mOwner.SensorOnChannel(i)) {
            // From microseconds to seconds: 50000 becomes 0.05.
            sensor->SetSamplePeriods(mPeriods[i] / MicrosPerSecond);
            sensor->SetDecimation(1);
        }
    }
    if (mMetadataOnly) {
        if (OrvikSensor* first = mOwner.SensorOnChannel(0))
            mOwner.HandEquationParameter(first, mPeriods[0] / MicrosPerSecond);
    }
    // The next group must start again at channel 0.
    mPeriods.clear();
}

bool BLEInterface::StartDataLogging(const QVector<double>& periods)
{
    return StartDataLogging(periods, false);
}

// Each step must succeed before the next: periods, trigger, calibration, the new-data mark and
// last the start. A failure returns at once and does not undo the steps already done. A given list
// is in microseconds; with an empty one, only channel 0 is set, from its sensor's own period.
bool BLEInterface::StartDataLogging(const QVector<double>& periods, bool flag)
{
    if (!mDriver)
        return false;
    OrvikSensor* first = SensorOnChannel(0);
    if (GetType() == LoggingAccelerometerType && first && first->GetSamplePeriod(true) < FastLoggingPeriod)
        mDriver->EraseLogMemory();
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    if (!periods.isEmpty()) {
        const int count = std::min(channels.size(), periods.size());
        for (int i = 0; i < count; ++i) {
            OrvikSensor* sensor = channels[i]->GetOrvikSensor();
            if (!sensor) {
                // A period of 0 keeps an empty channel out of the log.
                mDriver->SetSamplePeriod(i, 0, LoggedSampleSize, 0);
                continue;
            }
            // The list follows the display order, not the channels: a sensor on channel 0 with
            // display order 2 takes periods[2]. The channel's own entry is used when that order
            // falls outside the list.
            const int order = sensor->GetDisplayOrder();
            const double entry = order >= 0 && order < periods.size() ? periods[order] : periods[i];
            quint32 micros = 0;
            // A sensor that is off is sent as 0 and its entry is not checked, so a useless value
            // there does no harm.
            if (sensor->IsOn() && !LoggingMicros(entry, &micros)) {
                qWarning(
                    "StartDataLogging: the period %g us of channel %d does not fit the device", entry, i);
                return false;
            }
            if (!mDriver->SetSamplePeriod(i, micros, LoggedSampleSize, 0)) {
                qWarning("StartDataLogging:Failed to set sample rate");
                return false;
            }
        }
    } else {
        quint32 micros = 0;
        // The added half rounds to the nearest microsecond: a product of 99.9999999 becomes 100,
        // where plain truncation would give 99.
        if (first && first->IsOn()
            && !LoggingMicros(first->GetSamplePeriod(true) * MicrosPerSecond + 0.5, &micros)) {
            qWarning("StartDataLogging: the period of channel 0 does not fit the device");
            return false;
        }
        if (!mDriver->SetSamplePeriod(0, micros, LoggedSampleSize, 0)) {
            qWarning("StartDataLogging:Failed to set sample rate");
            return false;
        }
    }
    if (!SetUpTrigger()) {
        qWarning("Failed to set up hardware trigger");
        return false;
    }
    // A later harvest restores this before it decodes, so it has to be on the device before the
    // logging begins.
    if (!SaveCalibrationInformation()) {
        qWarning("StartDataLogging: Failed to save calibration info");
        return false;
    }
    const quint8 newData = 1;
    // Written before the start, so that a log begun here already carries its mark.
    if (!mDriver->WriteNVR(OrvikBLEProtocol::NewDataRecord, &newData, 1)) {
        qWarning("StartDataLogging: Failed to indicate new logged data");
        return false;
    }
    if (!mDriver->StartLogging(QDateTime::currentMSecsSinceEpoch(), flag ? 1 : 0)) {
        qWarning("StartDataLogging: Failed to start logging");
        return false;
    }
    return true;
}

bool BLEInterface::StopDataLogging()
{
    if (!mDriver)
        return false;
    if (IBLEDevice* device = mDriver->GetDevice())
        device->ClearStatusByte();
    if (!mDriver->StopLogging()) {
        // The device may still log: its data stay marked as new, to be asked about again.
        qWarning("StopDataLogging: Failed to stop logging");
        return false;
    }
    // The mark goes only once the device has confirmed the stop.
    if (!mDriver->DeleteNVR(OrvikBLEProtocol::NewDataRecord)) {
        qWarning("StopDataLogging: Failed to clear the new logged data mark");
        return false;
    }
    return true;
}

// Gives the seconds until the log memory is full. The periods are in seconds and indexed by
// channel, unlike the list for StartDataLogging(). Two sensors with frames of 2 bytes at 0.1 s
// need 4 / 0.1 = 40 bytes a second each, so 120000 bytes last 1500 seconds.
int BLEInterface::GetLogCapacity(const QVector<double>& periods)
{
    double bytesPerSecond = 0.0;
    const QVector<OrvikInterfaceChannel*>& channels = GetOrvikChannels();
    for (int i = 0; i < channels.size(); ++i) {
        OrvikSensor* sensor = channels[i]->GetOrvikSensor();
        // A listed period is the caller's choice, whether or not the sensor is on now: a set-up asks
        // how long the device would log with the sensors it is about to switch on or off.
        const bool listed = i < periods.size();
        // Written as a negated comparison so that a listed NaN is skipped along with zero and
        // negative periods.
        if (!sensor || (listed ? !(periods[i] > 0.0) : !sensor->IsOn()))
            continue;
        if (GetType() == EkgType && i == 1) {
            bytesPerSecond += EkgSecondChannelBytesPerSecond;
            continue;
        }
        const double period = listed ? periods[i] : sensor->GetSamplePeriod(true);
        if (!std::isfinite(period) || period <= 0.0)
            continue;
        bytesPerSecond += (sensor->GetFrameSize() + LogTimestampBytes) / period;
    }
    // With nothing to log there is no rate to divide by, and the answer is 0.
    if (!(bytesPerSecond > 0.0))
        return 0;
    const double seconds = mLogMemorySize / bytesPerSecond;
    // A very slow rate can give more seconds than an int holds, and converting such a double would
    // be undefined.
    return seconds >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                              : int(seconds);
}

int BLEInterface::GetDefaultLogCapacity()
{
    // The empty list makes each sensor count with its own period, and only if it is on.
    return GetLogCapacity(QVector<double>());
}

// The values are passed on as periods in seconds, in spite of the parameter's name.
int64_t BLEInterface::GetLoggingCapacity(const QVector<double>& sampleRates)
{
    return GetLogCapacity(sampleRates);
}

int64_t BLEInterface::GetDefaultLoggingCapacity()
{
    return GetDefaultLogCapacity();
}

// Blocks until the harvest is over; callers that must stay responsive use BeginLogExport() and
// StepLogExport() themselves.
bool BLEInterface::ExportLogData(bool metadataOnly)
{
    LogExportState state = BeginLogExport(metadataOnly);
    while (state == LogExportState::Running)
        state = StepLogExport();
    return state == LogExportState::Done;
}

// Replaces a session still under way. A session is kept only while it is Running, so one that ends
// in its first call is gone on return.
BLEInterface::LogExportState BLEInterface::BeginLogExport(bool metadataOnly)
{
    mLogExport.reset(new LogExport(*this, metadataOnly));
    const LogExportState state = mLogExport->Begin();
    if (state != LogExportState::Running)
        mLogExport.reset();
    return state;
}

BLEInterface::LogExportState BLEInterface::StepLogExport()
{
    // Also the answer to a step taken after the session has ended or was cancelled.
    if (!mLogExport)
        return LogExportState::Failed;
    const LogExportState state = mLogExport->Step();
    if (state != LogExportState::Running)
        mLogExport.reset();
    return state;
}

// Drops the session without a report or a word to the device. It must not be called from a
// progress listener, which runs inside the session's own step; a listener sets mCancel instead.
void BLEInterface::CancelLogExport()
{
    mLogExport.reset();
}

// Returns whether a listener asked to cancel; without a hub nobody can, and the harvest goes on.
// The event is raised synchronously, so the answer is ready to read right after it.
bool BLEInterface::ReportHarvestProgress(int percent, bool finished, bool failed)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub)
        return false;
    Korvel::HarvestDataProgressEventArgs progress(this, percent, finished, failed, false);
    hub->OnHarvestDataProgress.Raise(*hub, progress);
    // A cancel also raises the error flag.
    if (progress.mCancel)
        mErrorPending.store(true);
    return progress.mCancel;
}
