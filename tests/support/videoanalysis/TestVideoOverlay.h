/*
 * Serves as a video overlay whose answers come from plain public members. A test fills mTools and
 * mSingleTools directly, and the getters read them back with no events or drawing of their own.
 * The few setters that keep their argument write the same members, while the others drop it, so a
 * fixed answer stays fixed whatever was set before. SetFrameSize is the one operation declared
 * here that also raises an event.
 */
#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"
#include "tests/support/videoanalysis/TestAppearanceProvider.h"

#include <QHash>

// An overlay of kind 1 with the settings, tools and picture the test gives it; it is its own
// appearance provider, as the real overlay is. Forgets its tool placement when destroyed.
class TestVideoOverlay : public ZOverlayObject, public IVideoOverlay, public TestAppearanceProvider
{
public:
    // The picture is 640 by 480 unless the test gives another size; the constructor sets no other
    // field of mVideoInfo.
    explicit TestVideoOverlay(QGraphicsObject* parent = nullptr, QSize frameSize = QSize(640, 480));
    ~TestVideoOverlay() override;

    void SetToolTip(const QString& text) override { setToolTip(text); }
    bool GetToolsTracksVisible() override { return mToolsTracksVisible; }
    // Builds a new list on each call, in the order of mTools. Changing the returned list leaves
    // mTools as it was, but its pointers lead to the same tools.
    QList<IOverlayMeasurementTool*> GetToolObjects() override;
    OverlayState::Enum GetOverlayState() override { return mState; }
    // Returns a copy, so a caller that edits the result does not change the overlay.
    OrvikVideo::VideoInfo GetVideoInfo() override { return mVideoInfo; }
    // A kind that is not in the hash gives null, and the lookup adds no entry for it.
    ZToolObject* GetSingleInstanceTool(int kind) override { return mSingleTools.value(kind); }

    // The rest of the overlay's operations do nothing here and answer false, 0 or null.
    bool GetActivateTools() override { return true; }
    void SetActivateTools(bool) override { }
    bool GetEnableImageFiltering() override { return false; }
    void SetEnableImageFiltering(bool) override { }
    // Stays 1 even after SetFrameIncrement, which keeps nothing.
    int GetFrameIncrement() override { return 1; }
    void SetFrameIncrement(int) override { }
    double GetCurrentTime() override { return 0.0; }
    bool RequestFrame(double) override { return false; }
    void SetOriginTrackedObject(IOverlayTrackedObject*) override { }
    IOverlayTrackedObject* GetOriginTrackedObject() override { return nullptr; }
    bool IsCalibrationVisible() override { return false; }
    void SetCalibrationVisible(bool) override { }
    bool IsCoordinatesVisible() override { return false; }
    void SetCoordinatesVisible(bool) override { }
    bool IsAutotrackerVisible() override { return false; }
    void SetAutotrackerVisible(bool) override { }
    void StartAutotracking() override { }
    int GetCalibrationDataUnits() override { return 0; }
    void SetCalibrationDataUnits(int) override { }
    QList<int> GetCalibrationDataUnitChoices() override { return {}; }
    bool GetAutoAdvanceFrames() override { return false; }
    void SetAutoAdvanceFrames(bool) override { }
    bool CanStepForward() override { return false; }
    bool CanStepBackward() override { return false; }
    bool GetShowMagnifier() override { return false; }
    void SetShowMagnifier(bool) override { }
    bool GetShowMagnifierWithTools() override { return false; }
    void SetShowMagnifierWithTools(bool) override { }
    // Unlike the empty setters around it, this one is remembered, and GetToolsTracksVisible
    // returns the value.
    void SetToolsTracksVisible(bool visible) override { mToolsTracksVisible = visible; }
    int GetTrackCursorShape() override { return 0; }
    void SetTrackCursorShape(int) override { }
    QList<int> GetTrackCursorShapes() override { return {}; }
    QList<int> GetUserToolTypes() override { return {}; }
    // Makes no tool and leaves mTools alone; a test that wants a tool listed puts it into mTools
    // itself.
    IOverlayMeasurementTool* CreateTool(int) override { return nullptr; }
    void RemoveTool(IOverlayMeasurementTool*, bool) override { }
    void SetActiveTool(IOverlayMeasurementTool*) override { }
    IOverlayMeasurementTool* GetActiveTool() override { return nullptr; }
    bool IsUserTool(IOverlayMeasurementTool*) override { return false; }
    void RestoreTool(IOverlayMeasurementTool*) override { }
    void CreateDistanceTool() override { }
    void CreateRadiusTool() override { }
    void CreateAngleTool() override { }
    bool GetShowAllTracks() override { return true; }
    void SetShowAllTracks(bool) override { }
    bool CanCreateTrackedObject() override { return false; }
    bool IsMovie() override { return false; }
    IOverlayMeasurementTool* GetAxesTool() override { return nullptr; }
    IOverlayMeasurementTool* GetCalibrationTool() override { return nullptr; }
    IOverlayAutotrackingTool* GetAutotrackingTool() override { return nullptr; }
    IOverlayTrackedObject* CreateNamedTrackedObject(const QString&, int) override { return nullptr; }
    IOverlayTrackedObject* CreateTrackedObject() override { return nullptr; }
    void RemoveTrackedObject(IOverlayTrackedObject*, bool) override { }
    void RestoreTrackedObject(IOverlayTrackedObject*) override { }
    void SetActiveTrackedObject(IOverlayTrackedObject*) override { }
    IOverlayTrackedObject* GetActiveTrackedObject() override { return nullptr; }
    QList<IOverlayTrackedObject*> GetTrackedObjects() override { return {}; }
    // Applies no filter, so a tool in mTools appears both here and in GetToolObjects.
    QList<IOverlayMeasurementTool*> GetMeasurementTools() override { return GetToolObjects(); }
    void DeleteActiveTrackPoints(QList<QUuid>&) override { }
    void RestoreActiveTrackPoints(const QList<QUuid>&) override { }
    bool ActiveTrackHasPoints() override { return false; }
    void DeleteActiveTrackPoint(QList<QUuid>&, double) override { }
    void DeleteActiveTrackPointHere(QList<QUuid>&) override { }
    void RestoreActiveTrackPoint(const QList<QUuid>&) override { }
    bool ActiveTrackHasPointHere() override { return false; }
    QRectF GetBoundingRect() override { return QRectF(); }
    // The step count is ignored: StepTime(2.5, 3) gives 2.5.
    double StepTime(double time, int) override { return time; }
    // Neither video info is read, so 1.5 stays 1.5 even between videos of different timing.
    double ConvertTime(double time, const OrvikVideo::VideoInfo&, const OrvikVideo::VideoInfo&) override
    {
        return time;
    }
    void SetOverlayState(OverlayState::Enum state) override { mState = state; }
    // Replaces the whole info, frame size included, without raising VideoInfoChanged; use
    // SetFrameSize when listeners have to hear of the change.
    void SetVideoInfo(const OrvikVideo::VideoInfo& info) override { mVideoInfo = info; }
    void SetCurrentFrame(const OrvikVideo::OverlayFrame&) override { }
    // A default-constructed frame each time, since SetCurrentFrame stores nothing.
    OrvikVideo::OverlayFrame GetCurrentFrame() override { return {}; }
    void FilterFrame(QPixmap&) override { }
    void SetGeometry(QPointF, QSizeF, double) override { }
    void Park() override { }
    void Resume() override { }

    // Changes the picture and tells the overlay's objects.
    void SetFrameSize(QSize size);

    // Plain pointers: destroying the list deletes no tool, so their lifetime is managed elsewhere.
    // GetToolObjects passes entries on without a null check.
    QList<ZToolObject*> mTools;
    // Keyed by the kind given to GetSingleInstanceTool. It is separate from mTools, so a tool
    // placed only here is not listed by GetToolObjects.
    QHash<int, ZToolObject*> mSingleTools;
    bool mToolsTracksVisible = true;
    OverlayState::Enum mState = OverlayState::UserInteraction;
    // Written by the constructor, SetFrameSize and SetVideoInfo; the last writer wins.
    OrvikVideo::VideoInfo mVideoInfo;
};
