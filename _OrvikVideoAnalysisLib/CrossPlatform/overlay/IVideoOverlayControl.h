#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IOverlayObject.h"
#include "video/services/OverlayFrame.h"
#include "video/services/VideoInfo.h"

#include <QList>
#include <QRectF>
#include <QUuid>

class IOverlayAutotrackingTool;
class IOverlayMeasurementTool;
class IOverlayTrackedObject;
class IVideoOverlay;
class SetFrameTrackRequestEventArgs;

// The overlay as its tools, tracked objects and the property panel drive it: the analysis settings,
// the frame-stepping facts, and the creation, selection, removal and restoring of tools and tracked
// objects. Pointers that are not of the overlay's own classes count as null. Main thread; events
// are raised before the operation returns.
class IVideoOverlayControl : public virtual IOverlayObject
{
public:
    // The frame's word holds its index.
    ZEvent<const OrvikVideo::OverlayFrame&> CurrentFrameChanged;
    ZEvent<IOverlayTrackedObject*, const SetFrameTrackRequestEventArgs&> FrameTrackRequested;
    ZEvent<IOverlayTrackedObject*> TrackedObjectCreated;
    ZEvent<IOverlayTrackedObject*> TrackedObjectRestored;
    ZEvent<IOverlayTrackedObject*> TrackedObjectDeleted;
    ZEvent<IOverlayTrackedObject*> TrackedObjectRemoved;
    ZEvent<IVideoOverlay*> MagnifierChanged;
    ZEvent<IOverlayMeasurementTool*> ActiveToolChanged;

    virtual bool GetActivateTools() = 0;
    virtual void SetActivateTools(bool activate) = 0;
    virtual bool GetEnableImageFiltering() = 0;
    virtual void SetEnableImageFiltering(bool enable) = 0;
    virtual int GetFrameIncrement() = 0;
    // At least 1: fewer would stall stepping and automatic advance.
    virtual void SetFrameIncrement(int increment) = 0;
    virtual double GetCurrentTime() = 0;
    // False when the owner moves nothing for that time; a frame it accepts may come later.
    virtual bool RequestFrame(double time) = 0;
    virtual void SetOriginTrackedObject(IOverlayTrackedObject* object) = 0;
    virtual IOverlayTrackedObject* GetOriginTrackedObject() = 0;
    virtual bool IsCalibrationVisible() = 0;
    virtual void SetCalibrationVisible(bool visible) = 0;
    virtual bool IsCoordinatesVisible() = 0;
    virtual void SetCoordinatesVisible(bool visible) = 0;
    virtual bool IsAutotrackerVisible() = 0;
    virtual void SetAutotrackerVisible(bool visible) = 0;
    virtual void StartAutotracking() = 0;
    virtual int GetCalibrationDataUnits() = 0;
    virtual void SetCalibrationDataUnits(int unit) = 0;
    virtual QList<int> GetCalibrationDataUnitChoices() = 0;
    virtual bool GetAutoAdvanceFrames() = 0;
    virtual void SetAutoAdvanceFrames(bool advance) = 0;
    virtual bool CanStepForward() = 0;
    virtual bool CanStepBackward() = 0;
    virtual bool GetShowMagnifier() = 0;
    virtual void SetShowMagnifier(bool show) = 0;
    virtual bool GetShowMagnifierWithTools() = 0;
    virtual void SetShowMagnifierWithTools(bool show) = 0;
    virtual bool GetToolsTracksVisible() = 0;
    virtual void SetToolsTracksVisible(bool visible) = 0;
    virtual int GetTrackCursorShape() = 0;
    virtual void SetTrackCursorShape(int shape) = 0;
    virtual QList<int> GetTrackCursorShapes() = 0;
    virtual QList<int> GetUserToolTypes() = 0;
    virtual IOverlayMeasurementTool* CreateTool(int kind) = 0;
    // With keep the tool is only taken off, for an undo; without it is destroyed.
    virtual void RemoveTool(IOverlayMeasurementTool* tool, bool keep) = 0;
    virtual void SetActiveTool(IOverlayMeasurementTool* tool) = 0;
    virtual IOverlayMeasurementTool* GetActiveTool() = 0;
    virtual bool IsUserTool(IOverlayMeasurementTool* tool) = 0;
    // Puts a tool taken off with keep back at its former index.
    virtual void RestoreTool(IOverlayMeasurementTool* tool) = 0;
    virtual void CreateDistanceTool() = 0;
    virtual void CreateRadiusTool() = 0;
    virtual void CreateAngleTool() = 0;
    virtual bool GetShowAllTracks() = 0;
    virtual void SetShowAllTracks(bool show) = 0;
    virtual bool CanCreateTrackedObject() = 0;
    virtual bool IsMovie() = 0;
    // The axes' and the calibration's interfaces arrive with those tools; null until then.
    virtual IOverlayMeasurementTool* GetAxesTool() = 0;
    virtual IOverlayMeasurementTool* GetCalibrationTool() = 0;
    virtual QList<IOverlayMeasurementTool*> GetToolObjects() = 0;
    virtual IOverlayAutotrackingTool* GetAutotrackingTool() = 0;
    virtual IOverlayTrackedObject* CreateNamedTrackedObject(const QString& name, int number) = 0;
    virtual IOverlayTrackedObject* CreateTrackedObject() = 0;
    virtual void RemoveTrackedObject(IOverlayTrackedObject* object, bool keep) = 0;
    virtual void RestoreTrackedObject(IOverlayTrackedObject* object) = 0;
    virtual void SetActiveTrackedObject(IOverlayTrackedObject* object) = 0;
    virtual IOverlayTrackedObject* GetActiveTrackedObject() = 0;
    virtual QList<IOverlayTrackedObject*> GetTrackedObjects() = 0;
    virtual QList<IOverlayMeasurementTool*> GetMeasurementTools() = 0;
    virtual void DeleteActiveTrackPoints(QList<QUuid>& removed) = 0;
    virtual void RestoreActiveTrackPoints(const QList<QUuid>& removed) = 0;
    virtual bool ActiveTrackHasPoints() = 0;
    virtual void DeleteActiveTrackPoint(QList<QUuid>& removed, double time) = 0;
    virtual void DeleteActiveTrackPointHere(QList<QUuid>& removed) = 0;
    virtual void RestoreActiveTrackPoint(const QList<QUuid>& removed) = 0;
    virtual bool ActiveTrackHasPointHere() = 0;
    virtual QRectF GetBoundingRect() = 0;
    // The time a number of frames after another; the time itself without an owner.
    virtual double StepTime(double time, int frames) = 0;
    virtual double ConvertTime(
        double time, const OrvikVideo::VideoInfo& from, const OrvikVideo::VideoInfo& to)
        = 0;
};
