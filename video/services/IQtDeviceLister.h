#pragma once
#include <QString>
#include <QVector>

namespace OrvikVideo {

// One device as the system lists it: its identity string and its name.
struct ListedDevice
{
    QString mDeviceString;
    QString mName;
};

// Where the Qt Multimedia enumerators take their devices from: cameras, sound inputs and outputs,
// the system's default ones, and the encoders that can be made. The program's lister asks Qt
// Multimedia and GStreamer; tests script one. Main thread.
class IQtDeviceLister
{
public:
    virtual ~IQtDeviceLister() = default;

    // False when the multimedia service cannot list devices at all.
    virtual bool CanList() = 0;
    virtual QVector<ListedDevice> Cameras() = 0;
    virtual QVector<ListedDevice> AudioInputs() = 0;
    virtual QVector<ListedDevice> AudioOutputs() = 0;
    // Empty when there is none.
    virtual QString DefaultAudioInput() = 0;
    virtual QString DefaultAudioOutput() = 0;
    virtual QVector<ListedDevice> VideoEncoders() = 0;
    virtual QVector<ListedDevice> AudioEncoders() = 0;
};

} // namespace OrvikVideo
