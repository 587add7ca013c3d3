#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

#include <optional>

class IOverlayMeasurementTool;
class IOverlayTrackedObject;

// Marks or corrects a tracked object's point at a frame and, with automatic advance, moves the movie
// on by the frame increment. Undo gives the frame back the point it had, or removes the point when
// it had none; with automatic advance it also returns to the frame that was shown.
class SetFrameTrackCommand : public VAUndoCommand
{
public:
    SetFrameTrackCommand(IVideoOverlay* overlay, const QString& text, IOverlayTrackedObject* object,
        double frameTime, double currentTime, std::optional<double> x, std::optional<double> y);

    void redo() override;
    void undo() override;

private:
    IOverlayTrackedObject* mObject;
    IOverlayMeasurementTool* mActiveTool;
    double mFrameTime;
    double mCurrentTime;
    std::optional<double> mOldX;
    std::optional<double> mOldY;
    std::optional<double> mNewX;
    std::optional<double> mNewY;
    bool mHadPoint = false;
};
