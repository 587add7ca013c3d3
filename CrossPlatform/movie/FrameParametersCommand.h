#pragma once
#include "framework/core/video/ZFrameRate.h"

#include <QSize>
#include <QUndoCommand>

#include <memory>

class HeldVideoRecorder;

namespace OrvikVideo {
class IVideoRecorder;
class MRecorderMemento;
} // namespace OrvikVideo

// Changes a camera recorder's frame size or frame rate. When a new size makes the camera move its
// rate, the command remembers both and names both in its text, so that redo after undo sets both.
// Undo restores the recorder's settings from before. It holds a use of the recorder for its life.
// Never merges. Main thread only.
class FrameParametersCommand : public QUndoCommand
{
public:
    static constexpr int Id = 40;
    static constexpr int SizeAndRateText = 10331;
    enum Kind { RateKind = 1, SizeKind = 2 };

    FrameParametersCommand(OrvikVideo::IVideoRecorder* recorder, const QSize& frameSize, const QString& text);
    FrameParametersCommand(
        OrvikVideo::IVideoRecorder* recorder, const OrvikVideo::ZFrameRate& frameRate, const QString& text);
    ~FrameParametersCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return Id; }

    int GetKind() const { return mKind; }
    QSize GetFrameSize() const { return mFrameSize; }
    OrvikVideo::ZFrameRate GetFrameRate() const { return mFrameRate; }

private:
    FrameParametersCommand(OrvikVideo::IVideoRecorder* recorder, int kind, const QString& text);

    int mKind;
    std::unique_ptr<OrvikVideo::MRecorderMemento> mMemento;
    std::unique_ptr<HeldVideoRecorder> mRecorder;
    QSize mFrameSize;
    OrvikVideo::ZFrameRate mFrameRate { 30.0 };
};
