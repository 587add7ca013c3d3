#pragma once
#include "video/services/ExposureParameters.h"

#include <QUndoCommand>

#include <memory>

class HeldVideoRecorder;

namespace OrvikVideo {
class IVideoRecorder;
}

// Puts every picture setting of a camera back to the camera's defaults, with its automatic flags on;
// undo gives back the seven levels and flags from before. Resets in a row on the same recorder are
// one entry. It holds a use of the recorder for its life. Main thread only.
class ResetExposureDefaultsCommand : public QUndoCommand
{
public:
    static constexpr int Id = 63;

    ResetExposureDefaultsCommand(OrvikVideo::IVideoRecorder* recorder, const QString& text);
    ~ResetExposureDefaultsCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    std::unique_ptr<HeldVideoRecorder> mRecorder;
    qint32 mOldValues[OrvikVideo::ExposureParameters::GroupCount] = {};
    bool mOldAutoFlags[OrvikVideo::ExposureParameters::GroupCount] = {};
};
