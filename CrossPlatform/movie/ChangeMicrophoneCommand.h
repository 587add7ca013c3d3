#pragma once
#include "CrossPlatform/movie/RecorderDeviceCommand.h"

// Another microphone for a recorder; undo gives the old one back. Main thread only.
class ChangeMicrophoneCommand : public RecorderDeviceCommand
{
public:
    static constexpr int Id = 22;

    ChangeMicrophoneCommand(OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text);

    int id() const override { return Id; }

private:
    void Apply(const QUuid& device) override;
};
