#pragma once
#include "CrossPlatform/movie/VAUndoCommand.h"

#include <QMap>
#include <QPointF>
#include <QVector>

#include <optional>

class IOverlayAutotrackingTool;
class IOverlayMeasurementTool;
class IOverlayTrackedObject;
class VideoOverlayFrameEventArgs;
class ZAutoTrackingToolEventArgs;

// One run of the automatic tracking tool. The first redo starts the run, which goes on frame by frame
// and reports each tracked frame; undo stops a run still going and gives every frame the run touched
// the point it had before (none where it had none); a later redo puts the run's points back without
// running the tool again. The tool's handles follow: where they were before the run on undo, where
// the run left them on redo.
class RunAutoTrackerCommand : public VAUndoCommand
{
public:
    RunAutoTrackerCommand(IVideoOverlay* overlay, const QString& text, IOverlayAutotrackingTool* tool);

    void redo() override;
    void undo() override;

    // The reason the dialog gives a stop from an undo.
    static const int UndoStopReason = 3;

private:
    void OnTracking(IOverlayAutotrackingTool* tool, ZAutoTrackingToolEventArgs& arguments);
    void OnFrameRequested(VideoOverlayFrameEventArgs& arguments);
    // The frame's point before the run touched it, taken once.
    void RecordPrevious(double time);
    void StopListening();

    IOverlayAutotrackingTool* mTool;
    IOverlayMeasurementTool* mToolObject;
    IOverlayTrackedObject* mObject = nullptr;
    QMap<double, QPointF> mPositions;
    QMap<double, std::optional<QPointF>> mPrevious;
    bool mFirstRedoDone = false;
    bool mListening = false;
    QVector<QPointF> mHandlesBefore;
    QVector<QPointF> mHandlesAfter;
};
