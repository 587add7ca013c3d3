#pragma once
#include <QVector>

#include <cstdint>

namespace Korvel {
class IMeasurement;
class ISensor;

// The face through which the rest of the program reaches the hardware layer's triggered-capture
// settings; the hardware manager hands out its trigger state as this. A setter that changes what a
// capture tests restarts a running sampling, so that sampling always runs with the settings of its
// last start. Main thread.
class IFrameMode
{
public:
    virtual ~IFrameMode() = default;

    virtual bool SetTriggerCondition(int32_t condition) = 0;
    // Stops a running sampling once, applies the settings and the sample rate of every sensor given,
    // and starts it again. Always false.
    virtual bool Configure(int32_t condition, IMeasurement* measurement, bool stopAfterCapture, double level,
        double preTriggerTime, double postTriggerTime, const QVector<ISensor*>& sensors, double rate)
        = 0;
    virtual bool SetTrigger(int32_t condition, IMeasurement* measurement, bool stopAfterCapture, double level,
        double preTriggerTime, double postTriggerTime)
        = 0;
    // A measurement of another kind than the hardware layer's clears the trigger measurement.
    virtual bool SetTriggerMeasurement(IMeasurement* measurement) = 0;
    virtual bool SetStopAfterCapture(bool stop) = 0;
    virtual bool SetTriggerLevel(double level) = 0;
    virtual bool SetPreTriggerTime(double seconds) = 0;
    virtual bool SetPostTriggerTime(double seconds) = 0;
    virtual bool SetCaptureWindow(double preTriggerTime, double postTriggerTime) = 0;
    virtual bool SetSampleRate(const QVector<ISensor*>& sensors, double rate) = 0;
    virtual bool GetAuxiliaryFlag() = 0;
    // Neither of the next two restarts sampling.
    virtual bool SetAuxiliaryFlag(bool flag) = 0;
    virtual bool SetMuteCaptureEvents(bool mute) = 0;
    virtual bool GetMuteCaptureEvents() = 0;
    virtual bool IsDeviceTriggered() = 0;
};
} // namespace Korvel
