#pragma once
#include "video/services/IQtDeviceLister.h"

namespace OrvikVideo {

// The devices Qt Multimedia lists, and the encoder factories of GStreamer (started on first use).
// Names are cut to 256 characters. Main thread.
class QtDeviceLister : public IQtDeviceLister
{
public:
    bool CanList() override;
    QVector<ListedDevice> Cameras() override;
    QVector<ListedDevice> AudioInputs() override;
    QVector<ListedDevice> AudioOutputs() override;
    QString DefaultAudioInput() override;
    QString DefaultAudioOutput() override;
    QVector<ListedDevice> VideoEncoders() override;
    QVector<ListedDevice> AudioEncoders() override;
};

} // namespace OrvikVideo
