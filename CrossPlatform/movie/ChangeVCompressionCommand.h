#pragma once
#include "CrossPlatform/movie/RecorderDeviceCommand.h"

// Another video compressor for a recorder; undo gives the old one back. A compressor the
// recorder refuses is reported and the default one is used instead. Main thread only.
class ChangeVCompressionCommand : public RecorderDeviceCommand
{
public:
    static constexpr int Id = 23;

    ChangeVCompressionCommand(OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text);

    int id() const override { return Id; }

private:
    void Apply(const QUuid& device) override;
};
