#pragma once
#include "hardware/macros/OrvikMeasurementList.h"
#include "hardware/manager/IHardwareAsset.h"
#include "hardware/manager/ISensor.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

class OrvikInterface;
class OrvikInterfaceChannel;
class OrvikMeasurement;
class QDomElement;
struct OrvikTimerEvent;

namespace Korvel {
class IInterfaceChannel;
class IMeasurement;
} // namespace Korvel

// The hardware layer's model of one sensor, built from its datasheet entry in the catalog: its
// identity, sample-period limits and settings, the measurements it produces (owned, in datasheet
// order) with their macros in evaluation order, and the decoding of raw sample frames from its
// interface into measurement values. The hardware manager's registry owns the sensor; its interface
// and channels are not owned. Main thread only (the data poll and the user interface); no lock.
class OrvikSensor : public Korvel::ISensor, public Korvel::IHardwareAsset
{
public:
    OrvikSensor();
    ~OrvikSensor() override;
    OrvikSensor(const OrvikSensor&) = delete;
    OrvikSensor& operator=(const OrvikSensor&) = delete;

    int GetSensorID() override { return mSensorId; }
    QString GetQualifiedName() override;
    QString GetNameWithPort() override;
    int GetPortIndex() override;
    bool IsConnected() override;
    bool IsOn() override { return mEnabled && mUserTurnedOn; }
    // Raises the hub's turned-on or turned-off event when the choice changes.
    void SetUserTurnedOn(bool on) override;
    int SetSamplePeriod(double seconds) override;
    bool CanRemove() override;
    bool Restart() override;
    // A photogate timer is bound to the channels of its gates unless it sits on a rear-port channel;
    // while bound it is never removed on its own.
    bool IsLocked() const;
    Korvel::IHardwareAsset* AsHardwareAsset() override { return this; }

    // Korvel::IHardwareAsset
    int AddUse() override;
    int ReleaseUse() override;
    int GetUseCount() override { return mUseCount; }

    // Raises the hub's name event when the name changes.
    void SetName(const QString& name) override;
    // Same as GetName and GetSensorID, for the callers that ask by these names.
    QString GetNameCopy() const { return mName; }
    int32_t GetDatasheetId() const { return mSensorId; }
    // The measurements that carry data: not internal, not constants.
    QVector<Korvel::IMeasurement*> GetDataMeasurements() const override;
    // The constants that are not hidden.
    QVector<Korvel::IMeasurement*> GetConstants() const override;
    QVector<Korvel::IMeasurement*> GetConstantMeasurements() const override;
    QVector<Korvel::IMeasurement*> GetISEMeasurements() const override;
    QVector<Korvel::IMeasurement*> GetDefaultMeasurements() const override;
    QVector<Korvel::IMeasurement*> GetPreferredMeasurements() const override;
    // The sensors the interface ties to this one's period; empty without an interface.
    QVector<Korvel::ISensor*> GetLinkedSensors() override;
    // A sensor model offers no list of fixed rates.
    QVector<double> GetFixedSampleRates() const override { return {}; }
    // The longest period the interface allows (a datasheet without a limit reads as 1e6 s).
    double GetLongestPeriod() override;
    // The shortest period, of a burst when asked, as the interface allows it when coerce.
    double GetShortestPeriod(bool coerce, bool burst) override;
    bool IsMeltTempRunning() override;
    bool HasCalibration() const override { return mHasCalibration; }
    bool HasCalibrationBit4() const override { return mHasCalibrationBit4; }
    // Takes both calibration flags afresh from the measurements' calibration kinds; false without
    // measurements.
    bool RecomputeCalibrationFlags();
    // The sign of the measurements whose datasheet lets it change.
    bool CanChangeSign() const override;
    void SetChangeSign(bool change) override;
    bool IsSignChanged() const override;
    // Live tests of the catalog's sensor groups.
    bool InGroup6() const override;
    bool InGroup3() const override;
    bool InGroup22() const override;
    // Neither adapter, photogate timer nor a sensor of the catalog's groups 13 and 16.
    bool IsOrdinarySensor() const override;
    // Present while the hub samples.
    bool IsBusySampling() override;
    // The first channel is a rear-port input of the universal interface (any, or a digital one).
    bool IsOnReservedChannel() const override;
    bool IsOnReservedDigitalChannel() const override;
    // A sensor model keeps no extra data.
    QByteArray GetExtraData() const override { return QByteArray(); }
    bool SetExtraData(const QByteArray&) override { return false; }
    // Whether the channel the port name would show for the measurement names a qualifier.
    bool HasPortQualifier(const OrvikMeasurement* measurement);
    // The device of the computer's sound sensor; the null id for every other sensor.
    QUuid GetSoundDeviceId() const;
    void SetSoundDevice(const QUuid& device);
    // Null when nothing matches.
    Korvel::IMeasurement* FindMeasurement(int32_t id) const override;
    OrvikMeasurement* FindMeasurementByConstType(int32_t kind) const;
    OrvikMeasurement* FindRangeMeasurement() const;
    // The position among the measurements whose macro reads raw bytes; -1 when absent.
    int32_t IndexOfRawMeasurement(const OrvikMeasurement* measurement) const;
    // Hides the measurement (hideOnly) or removes and deletes it; false when it is not the sensor's.
    bool RemoveMeasurement(OrvikMeasurement* measurement, bool hideOnly);
    // Shows a hidden measurement again; false when it is not the sensor's.
    bool RestoreMeasurement(OrvikMeasurement* measurement);
    // One reading through the interface while the hub does not sample; 0 otherwise.
    double ReadCurrentValue(OrvikMeasurement* measurement);
    void ClearErrorReported() { mErrorReported = false; }
    void ClearHasData();
    // The derivatives owe the last rows' values.
    void RecomputeDerivatives();
    // Every input selector of the sensor takes the input; false when it has none.
    bool SelectInput(int index);
    // Present on a sensor-bus interface and in the catalog's group 3.
    bool IsAvailable();
    // The sensors the set-up panel treats as of port class 4.
    bool IsPortClass4Sensor() const;
    // Reads "ID", "EUID" and "Name" of a saved sensor; true.
    bool LoadIdentity(const QDomElement& element);

    // The port text: "NoChannelID" for an unconnected sensor, the channel of the measurement's
    // ordinal, or every channel's text joined.
    QString GetPortName(const OrvikMeasurement* measurement);
    // The text naming the sensor's channel or channels.
    QString GetChannelText() { return GetPortName(nullptr); }
    QString GetDisplayName() override { return GetPortName(nullptr); }
    bool IsUserTurnedOn() const override { return mUserTurnedOn; }
    bool IsEnabled() const override { return mEnabled; }
    // Raises the hub's turned-on or turned-off event when that changes whether the sensor is on.
    void SetEnabled(bool enabled) override;
    bool IsDetached() const override { return mDetached; }
    void SetDetached(bool detached) { mDetached = detached; }
    bool IsUserModified() const { return mUserModified; }
    void SetUserModified(bool modified) override { mUserModified = modified; }
    bool IsDigitalAdapter() const override;
    // A digital adapter one of whose ports holds a sensor that times its samples with the adapter's
    // stamps: the adapter then runs at that sensor's period.
    bool HasStampTakerOnPorts();
    // A copy of the channels the sensor occupies, first input first.
    QVector<OrvikInterfaceChannel*> GetOrvikChannels() const { return mChannels; }
    QVector<Korvel::IInterfaceChannel*> GetChannels() const override;
    void SetChannels(const QVector<OrvikInterfaceChannel*>& channels) { mChannels = channels; }
    // Removes the first occurrence of the channel.
    void RemoveChannel(Korvel::IInterfaceChannel* channel) override;
    // The channels are being deleted: the sensor stops listing them.
    void ForgetChannels(const QVector<OrvikInterfaceChannel*>& channels);
    // The interface is being deleted: the sensor forgets it and the channels of it that it lists.
    void ForgetInterface(OrvikInterface* iface);
    // Announces every measurement as removed; without keep, deletes them all.
    void DropMeasurements(bool keep);
    static constexpr int32_t NoUKTiming = 32;
    int32_t GetResolution() const override { return mResolution; }
    double GetRotationDistance() const override { return mRotationDistance; }
    int32_t GetUKTimingType() const override { return mUKTimingType; }
    int32_t GetUKTimingMask() const override { return mUKTimingMask; }

    // Gain and rotary set-up after placement: the gain choices of the interface and the sensor, the
    // encoder's resolution and the distance of a full rotation with its presets.
    void ApplyModelDefaults();
    // When sampling starts: the voltage measurements read the raw entry of the gain chosen for their
    // input (the group 6 sensors' one input, the two-input sensors' each).
    bool RelinkGainInputs();
    bool HasGainSetting() const override { return mHasGainSetting; }
    void SetGain(int32_t index) override { mGain = index; }
    int32_t GetGain2() const override { return mGain2; }
    void SetGain2(int32_t index) override { mGain2 = index; }
    int32_t GetMaxGain() const override { return mMaxGain; }
    int32_t GetGainKind() const override { return mGainKind; }
    QVector<int32_t> GetGainValues() const { return mGainValues; }
    bool HasResolutionSetting() const override { return mHasResolutionSetting; }
    // Encoders with a resolution choice only: counts per revolution, which rescale the angle.
    void SetResolution(int32_t counts) override;
    // Rotary sensors only: the distance of a full rotation, which rescales the position.
    void SetRotationDistance(double distance) override;
    bool HasRotationPresets() const override { return mHasRotationPresets; }
    // The first preset of exactly that distance; the last index (a user-entered distance) when none.
    int32_t GetRotationPresetIndex() const override;
    // Shows the measurements whose datasheet entry names the timing type in its mask and whose kind
    // the mask asks for, and hides the others that carry a mask.
    void SetUKTimingConfiguration(int32_t type, int32_t mask) override;
    // The property panel's choice for one measurement: active feeds data, visible shows it.
    bool ConfigureMeasurement(
        int32_t id, bool active, bool visible, bool announce, bool removedFlag) override;
    void SetZeroOnStart(bool zero) override { mZeroOnStart = zero; }

    // Reads which inputs the sensor reports active and shows or hides the measurements they feed.
    void UpdateInputStatus();
    // Takes every input as changed, so the next read sets every measurement's state again.
    void RefreshInputStatus();
    int32_t GetLastInputMask() const { return mLastInputMask; }
    // After a plug change or a channel move: the measurements follow the channels' plugs.
    void UpdateAvailability();
    // Makes the sensor and its visible measurements known to the hub's listeners.
    void Announce();
    // Moves the sensor from the channels of old to the parallel ones of replacement; false, with
    // nothing changed, when the lists do not match.
    bool ReassignChannels(const QVector<Korvel::IInterfaceChannel*>& old,
        const QVector<Korvel::IInterfaceChannel*>& replacement) override;
    // The analog adapter with no sensor placed on it, or a digital adapter with none on its ports.
    bool IsEmptyAdapter();
    // The analog adapter itself, or an analog sensor behind it on a sensor-bus interface (not on a
    // rear-port analog input of the universal interface).
    bool IsAdapterSensor() override;

    // Zeroing through the interface: a device tare, a position zero, or offsets from a fresh reading.
    // The hub tells when the sensor becomes zeroed and when its zero is cleared.
    bool Zero() override;
    bool Unzero() override;
    bool IsZeroed() const { return mZeroed; }
    bool ZeroPosition() override;

    // The sensor's place among the interface's sensors.
    int32_t GetDisplayOrder() override;
    bool IsFirstOnInterface() override;
    bool IsPrimaryOnWirelessDevice() override;
    // When sampling stops: the derivatives' last values and what the measurements still hold go out.
    void FinishSampling();
    // Writes the sensor's settings and its measurements' into the element.
    bool Save(QDomElement& element) override;
    // Reads them back; numbers that do not read, and a sample period that is not finite and
    // positive, keep the sensor's values.
    bool Load(const QDomElement& element) override;

    // Builds the sensor and its measurements from its catalog "Sensor" element; never fails (missing
    // attributes read as 0 or false, a missing rate as 0.1 s).
    bool BuildFromDatasheet(const QDomElement& element);
    // A rate ("20Hz") or period ("2s") text as a period in seconds: 0 for a rate that is not a positive
    // number, 0.1 for a text that is neither.
    static double PeriodFromRateText(const QString& text);

    // Decodes the whole frames of a block of raw bytes through the measurements' macros, each frame at
    // the sample counter's time; with decimation N only the first of every N frames. False when the
    // frame size is 0. Any whole frame marks the frame data received.
    bool DeliverRawSamples(const uint8_t* data, int32_t length, bool singleReading);
    // A timing event of one of the sensor's inputs (or, for the custom-timer sensor, of any digital
    // input) through the measurements' macros. True.
    bool ProcessDigitalEvent(const OrvikTimerEvent& event);
    // Count such events in their order, delivered once after the last. True.
    bool ProcessDigitalEvents(const OrvikTimerEvent* events, int32_t count);
    // The custom-timer sensor's timers: a new measurement of a user-defined timer, named "Custom Timer #"
    // and its id when the name is empty, announced to the hub when asked.
    OrvikMeasurement* AddCustomTimerMeasurement(const QString& name, bool announce);
    // The bytes of one raw frame, for an adapter whose packet size its set-up chooses.
    void SetFrameSize(int32_t bytes) { mFrameSize = bytes; }
    // Before a run: resets the measurements and macros, the counters and the run's flags; rotary
    // positions restart from 0 only when the sensor zeroes on start. Answers whether the first frame is
    // timed one period after the start.
    bool ResetForSampling();
    // Reports a value out of a measurement's range once per run, as the hub's error event.
    void RaiseInterfaceError();
    // A measurement's constant changed: range followers take its digits, and the hub announces it.
    void NotifyConstantChanged(OrvikMeasurement* measurement);
    void AttachToInterface(OrvikInterface* iface);

    // Brings the visible measurements back after a removal kept them.
    void RestoreMeasurements();
    // The measurements calibrated by points the sensor itself stores, in order.
    QVector<OrvikMeasurement*> GetFactoryCalibrated() const;
    int32_t CountFactoryCalibrations() const { return GetFactoryCalibrated().size(); }
    // Four values (two raw, calibrated pairs) per entry, for the factory-calibrated measurements in
    // order; true when count entries were applied.
    bool ApplyFactoryCalibrations(int32_t count, const QVector<double>& values);
    // Null when no measurement has the EUID.
    OrvikMeasurement* FindOrvikMeasurementByEuid(const QUuid& euid) const;
    Korvel::IMeasurement* FindMeasurementByEuid(const QUuid& euid) const override;

    OrvikInterface* GetOrvikInterface() const { return mInterface; }
    Korvel::IInterface* GetInterface() const override;
    QUuid GetEUID() const override { return mEuid; }
    QString GetName() const override { return mName; }
    QString GetModel() const override { return mModel; }
    QString GetIconPath() const override { return mIconPath; }
    int32_t GetClass() const { return mClass; }
    int32_t GetInputCount() const override { return mInputCount; }
    // The period used for sampling when actual, else the period last asked for.
    double GetSamplePeriod(bool actual) const override { return actual ? mActualPeriod : mRequestedPeriod; }
    // Requested and actual alike, without coercion or event.
    void SetSamplePeriods(double seconds) { mRequestedPeriod = mActualPeriod = seconds; }
    double GetDefaultSamplePeriod() const override { return mDefaultPeriod; }
    double GetLongestPeriodSetting() const { return mLongestPeriod; }
    double GetShortestPeriodSetting() const { return mShortestPeriod; }
    double GetShortestBurstPeriod() const { return mShortestBurstPeriod; }
    double GetStartTimeOffset() const { return mStartTimeOffset; }
    void SetStartTimeOffset(double seconds) { mStartTimeOffset = seconds; }
    int32_t GetFrameSize() const { return mFrameSize; }
    int32_t GetSampleCount() const override { return mSampleCounter; }
    void SetSampleCount(int32_t count) { mSampleCounter = count; }
    int32_t GetDecimation() const { return mDecimation; }
    void SetDecimation(int32_t decimation) { mDecimation = decimation; }
    int32_t GetStatusResponseSize() const { return mStatusResponseSize; }
    bool HasCommand65() const { return mCommand65; }
    int32_t GetBurstSampleLimit() const { return mBurstSampleLimit; }
    int32_t GetGain() const override { return mGain; }
    bool IsDigitalCounter() const { return mDigitalCounter; }
    bool IsPhotogateTimer() const override { return mPhotogateTimer; }
    bool SupportsTrigger() const override { return mSupportsTrigger; }
    bool SupportsTareCommand() const { return mSupportsTare; }
    bool IsFirstSampleAtT1() const { return mFirstSampleAtT1; }
    bool SupportsRange() const { return mSupportsRange; }
    bool SupportsZeroOnStart() const override { return mSupportsZeroOnStart; }
    bool GetZeroOnStart() const override { return mZeroOnStart; }
    bool IsZeroOnRead() const { return mZeroOnRead; }
    bool HasOffsetZero() const { return mHasOffsetZero; }
    bool SendsResetCommand() const { return mSendResetCmd; }
    bool SendsZeroImmediately() const { return mSendZeroImmediately; }
    bool IsGroup3Sensor() const override { return mGroup3; }
    bool IsFrameDataReceived() const { return mFrameDataReceived; }
    void SetFrameDataReceived(bool received) { mFrameDataReceived = received; }
    bool IsErrorReported() const { return mErrorReported; }
    // The sensor-bus run set-up: the sensor's buffer is read empty before a run, the start-request flag
    // goes with its port's start, and the set-up initialises a sensor that asks for it. No catalog
    // entry sets them; all are false unless set.
    bool IsFlushedBeforeRun() const { return mFlushBeforeRun; }
    bool GetStartRequest() const { return mStartRequest; }
    bool AsksForInitialisation() const { return mAsksForInitialisation; }
    void SetRunSetup(bool flush, bool startRequest, bool asksForInitialisation)
    {
        mFlushBeforeRun = flush;
        mStartRequest = startRequest;
        mAsksForInitialisation = asksForInitialisation;
    }
    // Set by a sample buffer when its capture has passed the post-trigger time.
    bool IsCaptureComplete() const { return mCaptureComplete; }
    void SetCaptureComplete(bool complete) { mCaptureComplete = complete; }

    // The calibration data the user types in from a probe's card. Each answers false with a negative
    // error code: -1 no interface, driver or failed transfer; -2 not an ODO probe; -3 bad hex digits
    // or sensitivity out of range; -4 not 21 coefficient bytes; -5 checksum wrong (or, for the ozone
    // sensor, another sensor); -6 bad serial-number or date code; -7 wrong item count or a number that
    // does not read. The cap coefficients of an ODO probe: ten numbers as text (the wireless probe) or 21
    // bytes, raw or as 42 hex digits (the sensor-bus probes).
    bool SetCapCoefficients(const QByteArray& input, int* error) override;
    // The ozone sensor's "sensitivity datecode checksum", written to its record 34 and read back.
    bool SetOzoneCalibration(const QString& input, int* error) override;
    // The ozone record as "sensitivity datecode".
    bool ReadSensitivity(QString* out) override;
    // A framed command to an ODO probe on the sensor's first port: without outLength it writes length
    // data bytes (at most 32) with the command; with it, it asks for the answer and copies up to length
    // of its bytes into data, their count into outLength. True when the probe answered success.
    bool ExecuteODOWriteCmd(int command, uint8_t* data, int length, int* outLength);

    // All measurements when all, else those that are not internal, in datasheet order.
    QVector<OrvikMeasurement*> GetMeasurements(bool all) const;
    QVector<Korvel::IMeasurement*> GetMeasurementList(bool includeInternal) const override;
    OrvikMeasurement* FindMeasurementById(int32_t id) const;
    // The channel-state measurement of the channel: the k-th one belongs to the k-th channel. Null when
    // none does.
    OrvikMeasurement* FindMeasurementForChannel(const OrvikInterfaceChannel* channel) const;
    OrvikMeasurementList& GetMeasurementList() { return mMeasurementList; }
    // The measurement list's hold: pairs collect in the buffers between blocks.
    void SetBuffered(bool buffered) { mMeasurementList.SetHold(buffered); }

private:
    bool ZeroThroughInterface();
    // Raises the hub's zeroed or zero-cleared event when the state changes.
    void SetZeroed(bool zeroed);
    void BuildMeasurements(const QDomElement& element);
    void ChooseDefaultAndPreferred(const QDomElement& element);
    void DecodeFrames(const uint8_t* data, int32_t frames, bool singleReading);

    void RaiseSensorEvent(bool turnedOn);
    void SetGainChoices();
    // The position of the first measurement from position from whose name contains part (and whose
    // macro is a simple calibration when asked); -1 when none.
    int FindMeasurementNamed(const QString& part, int from, bool simpleCalibration) const;
    // The measurement at reader takes the one at source as its first input; false when nothing changed.
    bool RelinkGainInput(int reader, int source);
    bool SetCapCoefficientsText(const QByteArray& input, int* error);
    bool SetCapCoefficientsBytes(const QByteArray& input, int* error);
    // The interface and the number of the sensor's first channel, when it has both.
    OrvikInterface* FirstPort(int& channel) const;
    // Shows or hides the measurements fed by the inputs of the mask, with their hub events.
    void SetInputsAvailable(uint32_t mask, bool available);

    int32_t mUseCount = 0;
    int32_t mSensorId = 0;
    QUuid mEuid;
    QString mName;
    QString mModel;
    QString mIconPath;
    int32_t mClass = 0;
    bool mGroup3 = false;
    double mActualPeriod = 0.5;
    double mDefaultPeriod = 0.5;
    double mRequestedPeriod = 0.5;
    double mLongestPeriod = 0.0;
    double mShortestPeriod = 0.5;
    double mShortestBurstPeriod = 0.5;
    double mStartTimeOffset = 0.0;
    int32_t mFrameSize = 0;
    int32_t mSampleCounter = 0;
    int32_t mDecimation = 0;
    int32_t mDecimationCounter = 0;
    int32_t mStatusResponseSize = 0;
    int32_t mInputCount = 1;
    int32_t mBurstSampleLimit = 0;
    OrvikInterface* mInterface = nullptr;
    QVector<OrvikMeasurement*> mMeasurements;
    OrvikMeasurementList mMeasurementList;
    bool mDigitalCounter = false;
    bool mPhotogateTimer = false;
    bool mCommand65 = false;
    bool mSupportsTrigger = false;
    bool mFrameDataReceived = false;
    bool mSupportsTare = false;
    bool mFirstSampleAtT1 = false;
    bool mSupportsRange = false;
    bool mSupportsZeroOnStart = false;
    int32_t mGain = 0;
    int32_t mGain2 = 0;
    int32_t mGainKind = 0;
    int32_t mMaxGain = 0;
    QVector<int32_t> mGainValues;
    bool mHasGainSetting = false;
    bool mHasResolutionSetting = false;
    bool mHasRotationPresets = false;
    QVector<QPair<int32_t, double>> mRotationPresets;
    int32_t mLastInputMask = -1;
    bool mZeroOnStart = true;
    bool mZeroOnRead = false;
    bool mHasOffsetZero = false;
    bool mSendResetCmd = false;
    bool mSendZeroImmediately = false;
    bool mZeroed = false;
    bool mErrorReported = false;
    bool mHasCalibration = false;
    bool mHasCalibrationBit4 = false;
    bool mCaptureComplete = false;
    bool mFlushBeforeRun = false;
    bool mStartRequest = false;
    bool mAsksForInitialisation = false;
    QVector<OrvikInterfaceChannel*> mChannels;
    bool mUserModified = false;
    bool mDetached = false;
    bool mEnabled = true;
    bool mUserTurnedOn = true;
    int32_t mResolution = 0;
    double mRotationDistance = 0.0;
    // 32: no UK timing configuration.
    int32_t mUKTimingType = NoUKTiming;
    int32_t mUKTimingMask = 0;
};
