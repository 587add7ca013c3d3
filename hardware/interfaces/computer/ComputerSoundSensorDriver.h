#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QUuid>
#include <QVarLengthArray>

class ComputerSoundSink;
class OrvikSensor;

namespace Korvel {
class ISensor;
}

namespace OrvikVideo {
class IAudioRecorder;
}

// Samples the computer's microphone for one computer-sound sensor: a sound recorder of the video
// services writes raw PCM into a sink, and every data poll turns what arrived into sample values for
// the sensor, which stamps them with its sample clock. The driver owns its recorder and sink; the
// computer interface owns the driver. Main thread only.
class ComputerSoundSensorDriver : public ZEventHandlerHost
{
public:
    // Values of one drain that fit without a heap allocation.
    static constexpr int InlineValues = 2048;

    // Without video services there is no recorder and no sink, and the driver delivers nothing.
    ComputerSoundSensorDriver(const QUuid& microphone, Korvel::ISensor* sensor);
    // Stops the recorder, then deletes it and the sink.
    ~ComputerSoundSensorDriver() override;
    ComputerSoundSensorDriver(const ComputerSoundSensorDriver&) = delete;
    ComputerSoundSensorDriver& operator=(const ComputerSoundSensorDriver&) = delete;

    // A new run: the sensor's sample clock back to 0 and the sink emptied.
    void ResetForRun();
    void StartAudio();
    void StopAudio();
    // Converts the whole samples in the sink to values and hands them to the sensor; a partial
    // sample stays for the next drain. The run's first sound is placed at the run's time it was
    // taken: it ends about when it is drained.
    void DrainSink();

    // 1 / the microphone's lowest rate (1.0 without rates).
    virtual double GetLongestPeriod();
    // 1 / its highest rate (1.0 without rates).
    virtual double GetShortestPeriod();
    // The period of the next listed rate above the requested one (the highest at most).
    virtual double NextFasterPeriod(double period);
    // The period of the last listed rate below the requested one (the lowest at least).
    virtual double NextSlowerPeriod(double period);
    // The recorder records at the whole rate 1 / period, or at its lowest rate for a period of 0.
    virtual void SetPeriod(double period);

    QUuid GetMicrophoneID() const;
    bool HasRecorder() const { return mRecorder != nullptr; }
    OrvikSensor* GetSensor() const { return mSensor; }
    int GetSampleFormatCode() const { return mSampleFormatCode; }

private:
    // The requested rate of a period: 1 / period, or 1 for a period of 0.
    static double RequestedRate(double period);

    OrvikSensor* mSensor;
    OrvikVideo::IAudioRecorder* mRecorder = nullptr;
    ComputerSoundSink* mSink = nullptr;
    QVarLengthArray<double, InlineValues> mValues;
    int mSampleFormatCode = -1;
    qint64 mBytesPerSample = 1;
    // An unusable format is logged once per run.
    bool mFormatReported = false;
    // Program clock when the recorder was told to record, while the run's first sound is awaited: the
    // sound server may open the microphone a while later.
    double mStartMs = 0.0;
    bool mFirstSoundPending = false;
};
