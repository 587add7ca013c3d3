#pragma once
#include "CrossPlatform/movie/RecorderDeviceCommand.h"

// Another camera for a recorder; undo gives the old one back. Main thread only.
class ChangeCameraCommand : public RecorderDeviceCommand
{
public:
    static constexpr int Id = 21;

    ChangeCameraCommand(OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text);

    int id() const override { return Id; }

private:
    void Apply(const QUuid& device) override;
};
