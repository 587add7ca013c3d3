#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAppearanceProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IVideoOverlay.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ToolObjectFactory.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/TrackObjectFactory.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZOverlayObject.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

#include <functional>
#include <memory>

class ZAutoTrackingTool;
class ZDepository;
class ZFrameFilter;
class ZMagnifierPrimitive;
class ZRectPrimitive;

namespace OrvikVideo {
class IVideoOverlayOwner;
}

// Where the overlay's tools and tracked objects come from; the program's by default.
struct OverlayObjectCreators
{
    const ToolObjectCreatorTable* mTools = &ToolObjectCreators();
    TrackObjectCreator mTrack = &CreateTrackObject;
};

// The transparent item over the picture of one movie or still image under analysis. It owns the
// measurement tools and tracked objects drawn on the picture, keeps the picture's video information,
// the frame on show and the analysis settings, and saves them as "VideoOverlay". The frame rectangle
// and the magnifier are siblings of the overlay under its parent item. Main thread.
class ZVideoOverlay : public ZOverlayObject, public IVideoOverlay, public IAppearanceProvider
{
public:
    ZVideoOverlay(QGraphicsObject* parent, const OverlayObjectCreators& creators = OverlayObjectCreators());
    ~ZVideoOverlay() override;

    ZEvent<const OrvikVideo::VideoInfo&> VideoInfoChanging;
    ZEvent<const QPointF&> HoverPositionChanged;
    ZEvent<double> ScaleChanged;

    // IOverlayObject
    void SetToolTip(const QString& text) override { setToolTip(text); }

    // ZOverlayObject: the default tools of a new analysis.
    void OnChildObjectDeleted(ZOverlayObject* child) override;
    void SetInitialPosition() override;

    virtual QList<ZToolObject*> GetToolObjectList() { return mToolObjects; }
    // The analysis services' name of a tracked quantity of a kind, in a form (0 the name, 1 the short
    // name, 2 the symbol); empty without services.
    virtual QString GetAnalysisText(int kind, int form);
    // Copies tools, settings and tracked objects of another overlay; keeps no reference to it.
    virtual void CopyFrom(ZVideoOverlay* source);
    virtual ZRectPrimitive* GetFrameRectangle() { return mFrameRect; }
    virtual void NotifyOwner();
    // Asks the owner to show the current frame again, as the frame filter's settings change.
    void RefreshFrame();
    virtual bool IsLoading() { return mLoading; }

    void SetOwner(OrvikVideo::IVideoOverlayOwner* owner) { mOwner = owner; }
    OrvikVideo::IVideoOverlayOwner* GetOwner() { return mOwner; }
    ZToolObject* GetCoordinateSystemConverter() { return mConverter; }
    ZToolObject* GetCalibrationToolObject() { return mCalibrationTool; }
    ZFrameFilter* GetFrameFilter() { return mFrameFilter; }
    // The data storages of the overlay's objects; they go with the overlay.
    ZDepository* GetDepository() { return mDepository.get(); }
    bool IsParked() const { return mParked; }
    ZMagnifierPrimitive* GetMagnifierPrimitive() { return mMagnifier; }
    // Whether the replay is busy, when tracking clicks are ignored; the replay control's answer by
    // default.
    void SetReplayBusyQuery(std::function<bool()> query) { mReplayBusy = std::move(query); }

    // IVideoOverlayControl
    bool GetActivateTools() override { return mActivateTools; }
    void SetActivateTools(bool activate) override;
    bool GetEnableImageFiltering() override { return mEnableImageFiltering; }
    void SetEnableImageFiltering(bool enable) override;
    int GetFrameIncrement() override { return mFrameIncrement; }
    void SetFrameIncrement(int increment) override;
    double GetCurrentTime() override { return mCurrentFrame.mTime; }
    bool RequestFrame(double time) override;
    void SetOriginTrackedObject(IOverlayTrackedObject* object) override;
    IOverlayTrackedObject* GetOriginTrackedObject() override { return mOriginTrackedObject; }
    bool IsCalibrationVisible() override;
    void SetCalibrationVisible(bool visible) override;
    bool IsCoordinatesVisible() override;
    void SetCoordinatesVisible(bool visible) override;
    bool IsAutotrackerVisible() override;
    void SetAutotrackerVisible(bool visible) override;
    void StartAutotracking() override;
    int GetCalibrationDataUnits() override;
    void SetCalibrationDataUnits(int unit) override;
    QList<int> GetCalibrationDataUnitChoices() override;
    bool GetAutoAdvanceFrames() override { return mAutoAdvanceFrames; }
    void SetAutoAdvanceFrames(bool advance) override { mAutoAdvanceFrames = advance; }
    bool CanStepForward() override;
    bool CanStepBackward() override;
    bool GetShowMagnifier() override { return mUseMagnifier; }
    void SetShowMagnifier(bool show) override;
    bool GetShowMagnifierWithTools() override { return mUseMagnifierWithTools; }
    void SetShowMagnifierWithTools(bool show) override { mUseMagnifierWithTools = show; }
    bool GetToolsTracksVisible() override { return mToolsAndTracksVisible; }
    void SetToolsTracksVisible(bool visible) override;
    int GetTrackCursorShape() override { return mTrackCursorShape; }
    void SetTrackCursorShape(int shape) override;
    QList<int> GetTrackCursorShapes() override;
    QList<int> GetUserToolTypes() override;
    IOverlayMeasurementTool* CreateTool(int kind) override;
    void RemoveTool(IOverlayMeasurementTool* tool, bool keep) override;
    void SetActiveTool(IOverlayMeasurementTool* tool) override;
    IOverlayMeasurementTool* GetActiveTool() override;
    bool IsUserTool(IOverlayMeasurementTool* tool) override;
    void RestoreTool(IOverlayMeasurementTool* tool) override;
    void CreateDistanceTool() override;
    void CreateRadiusTool() override;
    void CreateAngleTool() override;
    bool GetShowAllTracks() override { return mShowAllTracks; }
    void SetShowAllTracks(bool show) override;
    bool CanCreateTrackedObject() override { return true; }
    bool IsMovie() override { return mVideoInfo.mNumberOfFrames > 1; }
    IOverlayMeasurementTool* GetAxesTool() override;
    IOverlayMeasurementTool* GetCalibrationTool() override;
    QList<IOverlayMeasurementTool*> GetToolObjects() override;
    IOverlayAutotrackingTool* GetAutotrackingTool() override;
    IOverlayTrackedObject* CreateNamedTrackedObject(const QString& name, int number) override;
    IOverlayTrackedObject* CreateTrackedObject() override;
    void RemoveTrackedObject(IOverlayTrackedObject* object, bool keep) override;
    void RestoreTrackedObject(IOverlayTrackedObject* object) override;
    void SetActiveTrackedObject(IOverlayTrackedObject* object) override;
    IOverlayTrackedObject* GetActiveTrackedObject() override { return mActiveTrackedObject; }
    QList<IOverlayTrackedObject*> GetTrackedObjects() override { return mTrackedObjects; }
    QList<IOverlayMeasurementTool*> GetMeasurementTools() override { return GetToolObjects(); }
    void DeleteActiveTrackPoints(QList<QUuid>& removed) override;
    void RestoreActiveTrackPoints(const QList<QUuid>& removed) override;
    bool ActiveTrackHasPoints() override;
    void DeleteActiveTrackPoint(QList<QUuid>& removed, double time) override;
    void DeleteActiveTrackPointHere(QList<QUuid>& removed) override;
    void RestoreActiveTrackPoint(const QList<QUuid>& removed) override;
    bool ActiveTrackHasPointHere() override;
    QRectF GetBoundingRect() override { return mGeometry; }
    double StepTime(double time, int frames) override;
    double ConvertTime(
        double time, const OrvikVideo::VideoInfo& from, const OrvikVideo::VideoInfo& to) override;

    // IVideoOverlay
    void SetOverlayState(OverlayState::Enum state) override;
    OverlayState::Enum GetOverlayState() override { return mOverlayState; }
    void SetVideoInfo(const OrvikVideo::VideoInfo& info) override;
    OrvikVideo::VideoInfo GetVideoInfo() override;
    void SetCurrentFrame(const OrvikVideo::OverlayFrame& frame) override;
    OrvikVideo::OverlayFrame GetCurrentFrame() override { return mCurrentFrame; }
    void FilterFrame(QPixmap& image) override;
    void SetGeometry(QPointF position, QSizeF size, double scale) override;
    void Park() override;
    void Resume() override;
    ZToolObject* GetSingleInstanceTool(int kind) override;

    // IAppearanceProvider
    double GetHandleRadius() override { return mHandleRadius; }
    QColor GetHandleHighlightColor() override { return mHandleHighlightColor; }
    QColor GetHandleColor() override { return mHandleColor; }
    bool GetKeepHandlesWhileDragging() override { return mKeepHandlesWhileDragging; }
    QFont& GetLabelFont(QFont& font) override;
    bool GetUseMagnifierWithTools() override { return mUseMagnifierWithTools; }
    QString GetMagnificationText() override;
    QGraphicsItem* GetMagnifier() override;
    QColor GetNextTrackColor() override;
    QString GetSecondaryText() override;
    double GetLineWidth(int thickness) override;
    double GetLabelScale() override;
    double GetMarkerScale() override;
    double GetMarkerPenWidth() override;
    double GetLabelMargin() override { return 6.0; }

    // Swallows the scene's tool tips while the magnifier is visible.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ISavable: appends, or reads, the child element "VideoOverlay".
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    QRectF boundingRect() const override { return mGeometry; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // Whether a handle of a shown tool lies under the scene position, locked away or not.
    bool IsOverTool(const QPointF& scenePosition) const;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // The process-wide set behind VideoOverlays.
    static QSet<IVideoOverlay*>& Overlays();
    friend const QSet<IVideoOverlay*>& VideoOverlays();
    friend IVideoOverlay* CreateVideoOverlay(
        QGraphicsObject*, OrvikVideo::IVideoOverlayOwner*, int, IVideoOverlay*, const OverlayObjectCreators&);

    void OnPrimitiveDeleted(QGraphicsItem* item);
    // The tool of the kind made by the overlay's creators, or null.
    ZToolObject* MakeTool(int kind);
    void AppendTool(ZToolObject* tool);
    void RefreshObjects();
    void UpdateMagnifierVisibility();
    void AimMagnifier(const QPointF& overlayPosition);
    void ChangeHandleRadius(double step);
    // The larger side of the frame in pixels.
    double LargerFrameSide();
    void ApplyTrackCursor(int shape);
    ZToolObject* AsTool(IOverlayMeasurementTool* tool);
    void LoadToolObjects(const QDomElement& overlay);
    void LoadTrackedObjects(const QDomElement& overlay);
    void SaveToolObjects(QDomElement& overlay);
    void SaveTrackedObjects(QDomElement& overlay);

    OverlayObjectCreators mCreators;
    std::unique_ptr<ZDepository> mDepository;
    bool mLoading = false;
    QList<IOverlayTrackedObject*> mTrackedObjects;
    QList<ZToolObject*> mToolObjects;
    QHash<ZToolObject*, int> mRemovedTools;
    QHash<IOverlayTrackedObject*, int> mRemovedTrackedObjects;
    OverlayState::Enum mOverlayState = OverlayState::Off;
    OrvikVideo::VideoInfo mVideoInfo;
    OrvikVideo::OverlayFrame mCurrentFrame;
    bool mEnableImageFiltering = false;
    IOverlayTrackedObject* mOriginTrackedObject = nullptr;
    OrvikVideo::IVideoOverlayOwner* mOwner = nullptr;
    // The coordinate-system converter tool; its own interface arrives with it.
    ZToolObject* mConverter = nullptr;
    ZToolObject* mCoordinatesTool = nullptr;
    ZToolObject* mCalibrationTool = nullptr;
    ZAutoTrackingTool* mAutoTrackingTool = nullptr;
    ZFrameFilter* mFrameFilter = nullptr;
    ZToolObject* mLocationTool = nullptr;
    IOverlayTrackedObject* mActiveTrackedObject = nullptr;
    ZToolObject* mActiveTool = nullptr;
    ZRectPrimitive* mFrameRect = nullptr;
    ZMagnifierPrimitive* mMagnifier = nullptr;
    QGraphicsScene* mFilteredScene = nullptr;
    // A left press on the picture away from every tool: only its release marks a point.
    bool mMarkOnRelease = false;
    std::function<bool()> mReplayBusy;
    int mNextTrackColor = 0;
    bool mUseMagnifier = false;
    int mFrameIncrement = 1;
    bool mActivateTools = true;
    bool mToolsAndTracksVisible = true;
    bool mShowAllTracks = true;
    bool mAutoAdvanceFrames = true;
    double mHandleRadius = 6.0;
    QColor mHandleHighlightColor = Qt::yellow;
    QColor mHandleColor;
    bool mKeepHandlesWhileDragging = false;
    bool mUseMagnifierWithTools = true;
    QRectF mGeometry;
    bool mParked = false;
    int mTrackCursorShape = 0;
    QVector<QColor> mTrackColors;
};

// A new overlay on the parent item for the owner: start mode 0 the default tools, 1 a copy of the
// source overlay, any other value empty, for loading. It joins the process-wide set of overlays.
IVideoOverlay* CreateVideoOverlay(QGraphicsObject* parent, OrvikVideo::IVideoOverlayOwner* owner,
    int startMode, IVideoOverlay* source = nullptr,
    const OverlayObjectCreators& creators = OverlayObjectCreators());
// The appearance provider of the nearest overlay from the item up its parent chain; null when none.
IAppearanceProvider* FindAppearanceProvider(QGraphicsItem* item);
// Destroys the overlay; null only returns. Always true.
bool DeleteVideoOverlay(IVideoOverlay* overlay);
// The overlays that exist; an overlay leaves it when it is destroyed, however that happens.
const QSet<IVideoOverlay*>& VideoOverlays();
