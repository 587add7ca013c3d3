#pragma once
#include "hardware/manager/OrvikInterface.h"

#include <map>

class ComputerSoundSensorDriver;

namespace Korvel {
class IVideoSensor;
}

// The computer itself as an interface: it holds the experiment's cameras (video sensors) and the
// sensors that sample its microphone, each served by a sound driver. It starts and stops them with
// the other interfaces, saves and reloads the cameras, and gives removed cameras back for undo. It
// finds no device itself. It exists only while the video services do; the hardware manager makes it
// when a camera or a sound sensor needs it and deletes it when it holds neither. Main thread only.
class ComputerInterface : public OrvikInterface
{
public:
    static constexpr int ComputerType = 14;
    static constexpr int VideoChannelKind = 5;
    static constexpr int SoundChannelKind = 6;
    static constexpr int ChannelsPerKind = 20;
    static constexpr int SoundSensorId = 33000;

    ComputerInterface();
    // Deletes the cameras, last first, and stops and deletes the sound drivers.
    ~ComputerInterface() override;

    // OrvikInterface
    QString GetName() override;
    int GetConnectionKind() override { return 4; }
    // Holds a camera or a sound driver.
    bool IsConnected() override;
    void PollForConnections() override { }
    void PollForData() override;
    bool PrepareSampling() override;
    bool StartSampling(int startTime) override;
    bool StopSampling() override;
    // A sound sensor's period within the microphone's rates; 0 for another sensor.
    double CoerceSampleRate(OrvikSensor* sensor, double period, bool burst) override;
    // The computer's sound sensor, whatever the channel.
    bool GetProbeChoices(int channelIndex, QVector<QPair<QString, int>>& choices) override;
    // A sound channel whose sensor has a driver with a recorder; never a video channel.
    bool IsChannelReady(OrvikInterfaceChannel* channel) override;
    // Sound sensors placed here get their driver; removed ones lose it.
    void SensorsChanged(OrvikSensor* added, OrvikSensor* removed) override;
    // Reads the cameras back; answers false, as the interface itself keeps nothing else.
    bool Load(const QDomElement& element) override;
    // The type and one "VideoSensor" element per camera.
    bool Save(QDomElement& element) override;
    void ResetInterface() override;

    // 20 video channels (kind 5), then 20 sound channels (kind 6), each numbered 0 to 19; false
    // when the channels exist already.
    virtual bool InitChannels(int type);
    virtual QVector<Korvel::IVideoSensor*> GetVideoSensors();
    virtual QVector<Korvel::IVideoSensor*> GetConnectedVideoSensors();
    virtual QVector<Korvel::IVideoSensor*> GetVideoSensorsStatusZeroOrTwo();
    // Takes the camera into the list (owned from now on).
    virtual Korvel::IVideoSensor* AddVideoSensor(Korvel::IVideoSensor* sensor, bool connected, bool announce);
    // Takes a camera off the list with its measurements; kept for undo by the hardware manager, or
    // deleted and its devices forgotten. False for an id no camera has.
    virtual bool RemoveVideoSensor(const QUuid& euid, bool keep);
    virtual bool RestoreVideoSensor(Korvel::IVideoSensor* sensor);
    // The next rate the microphone lists in the direction of the change, set on the recorder; 0 for
    // a sensor that is not a sound sensor here.
    virtual double StepSamplePeriod(OrvikSensor* sensor, double newPeriod, double currentPeriod, bool burst);

    // A driver for the sensor and the microphone, replacing the sensor's previous one.
    void CreateSoundDriver(OrvikSensor* sensor, const QUuid& microphone);
    ComputerSoundSensorDriver* GetSoundDriver(OrvikSensor* sensor) const;
    // Null without a driver or recorder.
    QUuid GetSensorMicrophoneID(OrvikSensor* sensor) const;
    bool IsSampling() const { return mSampling; }

private:
    bool HoldsSensor(const OrvikSensor* sensor) const;
    void DeleteSoundDriver(ComputerSoundSensorDriver* driver);

    QVector<Korvel::IVideoSensor*> mVideoSensors;
    std::map<OrvikSensor*, ComputerSoundSensorDriver*> mSoundDrivers;
    bool mSampling = false;
};
