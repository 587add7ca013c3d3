#pragma once
#include "framework/core/timing/IIdleTimeSource.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/transports/onboard/OnBoardDriverSet.h"

#include <memory>
#include <vector>

class ZInactivityListener;

// The computer's own sensors as one interface: the accelerometer, the sound input, the temperature
// and light sensors, and a fifth channel no driver backs. A sensor sits on a channel for each driver
// whose device is there; each data poll feeds the sensors from their drivers. The sound input stays
// closed until its sensor is turned on and then stays open, between runs too, until it is turned
// off; single readings leave the microphone alone while the user is away. The drivers are
// process-wide and not owned. Main thread only.
class OnBoardSensorInterface : public OrvikInterface
{
public:
    static constexpr int OnBoardType = 23;
    static constexpr int AccelerometerSensorId = 2012;
    static constexpr int LightSensorId = 2013;
    static constexpr int SoundSensorId = 2014;
    static constexpr int TemperatureSensorId = 2015;
    static constexpr int ExtraSensorId = 2017;
    static constexpr int InactivityCheckMs = 500;
    static constexpr int InactivityTimeoutSeconds = 30;
    // A run whose sound input delivers nothing for this long after its start reports a read error; a
    // server may hold a new input's first sound back for up to two seconds.
    static constexpr int SoundSilenceLimitMs = 3000;
    // The longest a stop waits for the sound taken up to it; within it, as long as the input's own
    // latency and delivery interval need.
    static constexpr int SoundStopWaitLimitMs = 4000;

    // The idle source decides when the user counts as away; none: the display's.
    explicit OnBoardSensorInterface(
        const OnBoardDriverSet& drivers, std::unique_ptr<IIdleTimeSource> idleSource = nullptr);
    ~OnBoardSensorInterface() override;

    QString GetName() override;
    bool IsConnected() override { return true; }
    // The first poll places the sensors whose devices are there; the temperature sensor follows its
    // device on every poll.
    void PollForConnections() override;
    void Resume() override;
    void SetSoundInputSettings(
        double period, double frameDuration, int frameInteger, double frameDouble) override;
    void PollForData() override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    // The sound up to the stop comes a latency later, and from a server that hands it out in blocks,
    // up to a block later: the stop waits that long, as the input's deliveries measure it.
    int PrepareStop(qint64 stopNs) override;
    bool HasDataUpToStop() override;
    double ReadSingleSample(OrvikMeasurement* measurement) override;
    // With burst set, a sound period becomes the period of the nearest rate the sound input lists.
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool burst) override;
    // The sound sensor takes the rates its input lists.
    QVector<double> ListedSamplePeriods(OrvikSensor* sensor) override;
    bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices) override;
    // The temperature channel is ready while its device is there.
    bool IsChannelReady(OrvikInterfaceChannel* channel) override;
    bool Load(const QDomElement& element) override;
    void OnSensorTurnedOn(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments) override;

    void OnSensorTurnedOff(Korvel::IKorvel& hub, Korvel::SensorEventArgs& arguments);
    // The sound input's rates; empty without its driver.
    void ListSoundRates(QVector<int>& rates);
    // Puts the sound sensor on its channel, turned off, with the input closed.
    void AddSoundSensor();
    ZInactivityListener* GetInactivityListener() const { return mInactivityListener.get(); }

private:
    enum Channel {
        AccelerometerChannel = 0,
        SoundChannel = 1,
        TemperatureChannel = 2,
        LightChannel = 3,
        ExtraChannel = 4
    };

    OrvikInterfaceChannel* ChannelAt(int index) const;
    OrvikSensor* SensorAt(int index) const;
    // The driver of a sensor channel other than the sound input's; null when none.
    OnBoardSensorDriver* SensorDriverAt(int index) const;
    // Places the sensor of the id on an empty channel, reports it plugged and turns it off, unless it was
    // on when the last reset let go of the interface.
    void PlaceTurnedOff(int index, int sensorId);
    static bool WasTurnedOnBeforeReset(int sensorId);
    // Hands the driver's pending records to the channel's sensor; false when it had none.
    bool DeliverPending(OnBoardSensorDriver* driver, OrvikSensor* sensor, int recordBytes, bool single);
    void PollSound(OrvikSensor* sensor);
    // The run's sound input runs and records into the run, not frames.
    bool IsSoundRunToStop() const;
    // Connects the sound input and starts it at the sensor's period.
    void OpenSoundInput(OrvikSensor* sensor);
    // The first sound of a run comes when the sound server has opened the input: its records are
    // placed at the run's time they were taken at, not at the run's start.
    void PlaceFirstSound(OrvikSensor* sensor, size_t records);
    // Of records whose first was taken at that moment, the span [first, end) taken within the run;
    // the run's first sound is placed at the time it was taken.
    void RunSpanOfRecords(OrvikSensor* sensor, qint64 takenNs, size_t records, size_t& first, size_t& end);
    static bool IsSamplingEnabled(OrvikSensor* sensor);
    // The value the measurement's last reading left.
    static double LatestValue(OrvikMeasurement* measurement);

    QVector<int> mSoundRates;
    OnBoardSensorDriver* mAccelerometerDriver;
    OnBoardSoundDriver* mSoundDriver;
    OnBoardSensorDriver* mTemperatureDriver;
    OnBoardSensorDriver* mLightDriver;
    OnBoardSensorDriver* mExtraDriver = nullptr;
    std::unique_ptr<ZInactivityListener> mInactivityListener;
    bool mFirstPollPending = true;
    bool mSoundReconnectPending = false;
    // Program clock at the run's start of the sound input, and whether its first records are awaited.
    double mSoundStartMs = 0.0;
    bool mFirstSoundPending = false;
    // The run's start and stop on the program clock (nanoseconds; no stop yet: the largest value), and
    // whether the run's sound input runs.
    qint64 mSoundRunStartNs = 0;
    qint64 mSoundRunStopNs = 0;
    bool mSoundRunning = false;
    // A stop was prepared, and when (program clock, milliseconds).
    bool mSoundStopPrepared = false;
    double mSoundStopAskedMs = 0.0;
    // How long the input had been silent at the run's start: the run's silence is what follows.
    double mSoundSilentAtStartMs = 0.0;
    // The run's sound input did not start: the next poll reports it, once.
    bool mSoundStartFailed = false;
    // A gone temperature device is reported once per run.
    bool mTemperatureErrorReported = false;
    std::vector<double> mRecords;
    std::vector<double> mPairs;
};
