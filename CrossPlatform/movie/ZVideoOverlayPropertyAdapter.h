#pragma once
#include "CrossPlatform/movie/VNOverlayPreferences.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayState.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

class ContextMenuRequestEventArgs;
class IOverlayAutotrackingTool;
class IOverlayMeasurementTool;
class IOverlayObject;
class IOverlayTrackedObject;
class IVideoOverlay;
class SetFrameTrackRequestEventArgs;
class ZAutoTrackingToolEventArgs;
namespace OrvikVideo {
struct OverlayFrame;
}

// A movie's analysis overlay in the property surfaces: its settings as values, the creation and
// deletion of tools, tracked objects and points as commands. Bound to the overlay of the movie display
// while that is in analysis mode; while bound it is registered with the video analysis services, keeps
// the adapters of the overlay's tools and tracked objects attached, and turns the overlay's events into
// refreshes. Unbound, reads give neutral values and writes reach no overlay. Owned by the movie
// display; main thread.
class ZVideoOverlayPropertyAdapter : public QObject, public ZEventHandlerHost
{
    Q_OBJECT
    Q_PROPERTY(bool AutotrackerVisible READ GetAutotrackerVisible WRITE SetAutotrackerVisible)
    Q_PROPERTY(bool AutoAdvanceFrames READ GetAutoAdvanceFrames WRITE SetAutoAdvanceFrames)
    Q_PROPERTY(bool ShowMagnifier READ GetShowMagnifier WRITE SetShowMagnifier)
    Q_PROPERTY(bool ShowMagnifierWithTools READ GetShowMagnifierWithTools WRITE SetShowMagnifierWithTools)
    Q_PROPERTY(bool ToolsTracksVisible READ GetToolsTracksVisible WRITE SetToolsTracksVisible)
    Q_PROPERTY(bool ActivateTools READ GetActivateTools WRITE SetActivateTools)
    Q_PROPERTY(bool CoordinatesVisible READ GetCoordinatesVisible WRITE SetCoordinatesVisible)
    Q_PROPERTY(bool CalibrationVisible READ GetCalibrationVisible WRITE SetCalibrationVisible)
    Q_PROPERTY(ZListType CalibrationDataUnits READ GetCalibrationDataUnits WRITE SetCalibrationDataUnits)
    Q_PROPERTY(ZListType CreateMeasurementTool READ GetCreateMeasurementTool WRITE SetCreateMeasurementTool)
    Q_PROPERTY(ZCommand CreateAnotationTool READ GetCommand NOTIFY signalCreateAnotationTool)
    Q_PROPERTY(ZCommand DeleteActiveElement READ GetCommand NOTIFY signalDeleteActiveElement)
    Q_PROPERTY(ZCommand CreateTrackedObject READ GetCommand NOTIFY signalCreateSinglePointTrackedObject)
    Q_PROPERTY(ZCommand DeleteActiveObject READ GetCommand NOTIFY signalDeleteActiveObject)
    Q_PROPERTY(ZListType SelectActiveObject READ GetSelectActiveObject WRITE SelectActiveObject)
    Q_PROPERTY(ZCommand DeleteTrackedPoints READ GetCommand NOTIFY signalDeleteTrackedPoints)
    Q_PROPERTY(ZCommand DeleteTrackedPoint READ GetCommand NOTIFY signalDeleteTrackedPoint)
    Q_PROPERTY(bool ShowAllTracks READ GetShowAllTracks WRITE SetShowAllTracks)
    Q_PROPERTY(ZListType TrackCursorAppearance READ GetTrackCursorAppearance WRITE SetTrackCursorAppearance)
    Q_PROPERTY(int FrameIncrement READ GetFrameIncrement WRITE SetFrameIncrement)
    Q_PROPERTY(ZCommand CreateRulerTool READ GetCommand NOTIFY signalCreateRulerTool)
    Q_PROPERTY(ZCommand CreateCircleTool READ GetCommand NOTIFY signalCreateCircleTool)
    Q_PROPERTY(ZCommand CreateAngleTool READ GetCommand NOTIFY signalCreateAngleTool)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY signalProperties)

public:
    ZVideoOverlayPropertyAdapter();
    // Leaves the bound overlay first, so that the services never hand out a deleted adapter.
    ~ZVideoOverlayPropertyAdapter() override;

    // Null unbinds; the bound overlay again does nothing.
    void SetVideoOverlay(IVideoOverlay* overlay);
    IVideoOverlay* GetVideoOverlay() const { return mOverlay; }
    // The adapter, the active tracked object's track and vector adapters, the tools' adapters; each
    // marked to be shown.
    QList<QPair<QObject*, bool>> GetPropertyObjects();
    VNOverlayPreferences& GetPreferences() { return mPreferences; }
    ZCommand GetCommand() const { return ZCommand(); }

    virtual bool GetActivateTools();
    virtual void SetActivateTools(bool activate);
    virtual int GetFrameIncrement();
    virtual void SetFrameIncrement(int increment);
    virtual bool GetCalibrationVisible();
    virtual void SetCalibrationVisible(bool visible);
    virtual bool GetCoordinatesVisible();
    virtual void SetCoordinatesVisible(bool visible);
    virtual bool GetAutotrackerVisible();
    virtual void SetAutotrackerVisible(bool visible);
    virtual ZListType GetCalibrationDataUnits();
    virtual void SetCalibrationDataUnits(ZListType units);
    // The kinds of tool that can be made, with no current choice.
    virtual ZListType GetCreateMeasurementTool();
    virtual void SetCreateMeasurementTool(ZListType kind);
    virtual bool GetAutoAdvanceFrames();
    virtual void SetAutoAdvanceFrames(bool advance);
    virtual bool GetShowMagnifier();
    virtual void SetShowMagnifier(bool show);
    virtual bool GetShowMagnifierWithTools();
    virtual void SetShowMagnifierWithTools(bool show);
    virtual bool GetToolsTracksVisible();
    virtual void SetToolsTracksVisible(bool visible);
    virtual bool GetShowAllTracks();
    virtual void SetShowAllTracks(bool show);
    virtual ZListType GetTrackCursorAppearance();
    virtual void SetTrackCursorAppearance(ZListType shape);
    virtual ZListType GetSelectActiveObject();
    virtual void SelectActiveObject(ZListType object);

    Q_INVOKABLE virtual QString GetMetaData(QString propertyName);

signals:
    void signalCreateSinglePointTrackedObject();
    void signalCreateMeasurementTool();
    void signalCreateRulerTool();
    void signalCreateCircleTool();
    void signalCreateAngleTool();
    void signalCreateAnotationTool();
    void signalDeleteActiveObject();
    void signalDeleteTrackedPoints();
    void signalDeleteTrackedPoint();
    void signalDeleteActiveElement();
    void signalProperties();
    void ReinitializePropertyUI(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperty(QObject* object, const char* propertyName, bool updateMetaData);
    void UpdateProperties(bool updateMeta);
    void SwitchGrouping(int);

public slots:
    void slotCreateSinglePointTrackedObject();
    void slotCreateRulerTool();
    void slotCreateCircleTool();
    void slotCreateAngleTool();
    void slotCreateAnotationTool();
    void slotDeleteActiveObject();
    void slotDeleteActiveElement();
    void slotDeleteTrackedPoints();
    void slotDeleteTrackedPoint();
    void slotProperties();

protected:
    // The coordinate-system and calibration tools' visibility changed.
    virtual void OnToolVisibilityChanged(IOverlayMeasurementTool* tool);
    virtual void OnAutoTracking(IOverlayAutotrackingTool* tool, ZAutoTrackingToolEventArgs& arguments);
    // Off, Inactive and Recycled end a tracking run and give the page back.
    virtual void OnOverlayStateChanged(OverlayState::Enum state);

private:
    void Leave();
    void AttachObjectAdapters();
    void AttachTrackedObject(IOverlayTrackedObject* object);
    void LabelOverlay();
    void Subscribe();
    void CreateInitialTrackedObject();
    void FollowName(IOverlayTrackedObject* object);
    void Reinitialize(const char* propertyName);
    void PushToolCommand(int textId, int kind);
    void ReleaseCornerTools();

    void OnCurrentFrameChanged(const OrvikVideo::OverlayFrame& frame);
    void OnContextMenuRequested(IOverlayObject* object, const ContextMenuRequestEventArgs& arguments);
    void OnFrameTrackRequested(IOverlayTrackedObject* object, const SetFrameTrackRequestEventArgs& arguments);
    void OnTrackedObjectCreated(IOverlayTrackedObject* object);
    void OnTrackedObjectDeleted(IOverlayTrackedObject* object);
    void OnTrackedObjectParked(IOverlayTrackedObject* object);
    void OnTrackedObjectGone(IOverlayTrackedObject* object, bool parked);
    void OnMagnifierChanged(IVideoOverlay* overlay);
    void OnOverlayDestroyed(IOverlayObject* object);
    void OnActiveToolChanged(IOverlayMeasurementTool* tool);
    void OnTrackedObjectNameChanged(IOverlayTrackedObject* object);

    IVideoOverlay* mOverlay = nullptr;
    VNOverlayPreferences mPreferences;
    int mPropertyGroupId = -1;
    // Per row of the metadata table, the text made last and what it was made of.
    struct KeptMetaData
    {
        QString mText;
        QString mCategory;
        QString mDisplayName;
        QString mWhatsThis;
        QString mToolTip;
        int mGroupId = -1;
        int mFacing = 0;
        int mVisible = -1;
        bool mEnabled = true;
    };
    QVector<KeptMetaData> mMetaDataTexts;
};
