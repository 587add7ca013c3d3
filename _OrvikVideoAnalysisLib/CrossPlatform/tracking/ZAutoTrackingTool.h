#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IFrameProvider.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "framework/core/timers/ZTimer.h"

#include <QPointer>
#include <QRect>

#include <memory>

class IAutoTracker;
class IAutotrackingControl;
class QGraphicsSceneMouseEvent;
class ZCirclePrimitive;
class ZRectPrimitive;
class ZTrackingFrameReader;

namespace OrvikVideo {
class IVideoOverlayOwner;
struct OverlayFrame;
}

// The overlay's one automatic tracking tool: an elliptic (or rectangular) selection with eight
// handles around the object, and a run that steps the movie frame by frame, hands each frame to
// its tracker and writes the positions found into the overlay's active tracked object. Created
// hidden by the overlay, which owns it; it owns the tracker. Main thread.
class ZAutoTrackingTool : public ZToolObject, public IOverlayAutotrackingTool, public IFrameProvider
{
public:
    enum SelectionShape { Rectangle = 0, Ellipse = 1, Polygon = 2 };
    // Frame changes quieter than this prepare the waiting tracker once.
    static constexpr int PrepareDelayMs = 200;
    // A frame asked for and not shown within this time ends the run as the movie's end does.
    static constexpr int FrameWaitMs = 5000;

    explicit ZAutoTrackingTool(QGraphicsObject* overlay);
    ~ZAutoTrackingTool() override;

    void SetToolTip(const QString& text) override { setToolTip(text); }
    void Update() override { UpdateGeometry(); }
    void UpdateAppearance() override;
    // The default selection in the frame's centre; the tool stays hidden.
    void SetInitialPosition() override;
    void SetVisible(bool visible) override;
    void SetColor(QColor color) override;

    void Start() override;
    void Stop(int reason) override;
    bool IsRunning() override { return mTracking; }
    IOverlayTrackedObject* GetTrackedObject() override;
    bool GetFlag() override { return false; }
    IVideoOverlay* GetOverlay() override { return GetVideoOverlay(); }
    QGraphicsItem* GetToolItem() override { return this; }

    // Frames of a movie file come from the tool's own decoder, so the frame on show never moves;
    // an owner without a file (a still picture) serves its own.
    void GetFrameImage(QImage& image, double time) override;

    // An empty size keeps the current one.
    virtual void SetSelection(const QPointF& centre, const QSizeF& size);
    QRect GetSelectionRect();
    void SetSelectionShape(int shape);
    int GetSelectionShape() const { return mShape; }
    bool IsAutoAdvance() const { return mAutoAdvance; }
    IAutoTracker* GetTracker() { return mTracker.get(); }
    // The decoder of the movie file being tracked; null before a frame of a file was asked for.
    const ZTrackingFrameReader* GetFrameReader() const { return mFrameReader.get(); }
    ZCirclePrimitive* GetEllipseItem() { return mEllipse; }
    ZRectPrimitive* GetRectangleItem() { return mRectangle; }
    bool IsPreparePending() const { return mPrepareTimer.IsActive(); }
    // A step asked for a frame that has not been shown yet.
    bool IsWaitingForFrame() const { return mAwaitingFrame; }
    // The automatic tracking dialog made for this tool (the constructor asks the analysis services
    // for one); its item shows and hides with the tool and it receives the object picture. Not
    // owned: it belongs to the item it was made for, which may go first.
    void SetDialog(IAutotrackingControl* dialog);
    IAutotrackingControl* GetDialog() const;

    // The tool's count store, which nothing writes into; made once.
    void CreateDataStorage() override;

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZAutoTrackingTool(overlay); }

protected:
    void OnHandleMoving(QGraphicsItem* handle, QPointF& position) override;

private:
    void UpdateGeometry();
    void OnItemMoving(QGraphicsItem* item, QPointF& position);
    void OnSelectionPressed(QGraphicsItem* item, QGraphicsSceneMouseEvent& event);
    void OnSelectionReleased(QGraphicsItem* item, QGraphicsSceneMouseEvent& event);
    void OnFrameChanged(const OrvikVideo::OverlayFrame& frame);
    void OnStepTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnPrepareTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void OnFrameWaitTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    void PrepareTracker();
    // The end of the replay range, or of the movie when no range is active.
    double StepLimit();
    void RaiseTracking(int kind, double time, double x, double y);
    QSizeF FrameSize();
    void SetBusy(bool busy);
    // The decoder of the owner's movie file, opened on it; none when the owner names no file.
    ZTrackingFrameReader* MovieReader(OrvikVideo::IVideoOverlayOwner* owner);

    std::unique_ptr<IAutoTracker> mTracker;
    std::unique_ptr<ZTrackingFrameReader> mFrameReader;
    int mShape = Ellipse;
    ZCirclePrimitive* mEllipse = nullptr;
    ZRectPrimitive* mRectangle = nullptr;
    IAutotrackingControl* mDialog = nullptr;
    // Set while the dialog is a graphics object, so that its going is noticed.
    QPointer<QObject> mDialogObject;
    bool mDialogGuarded = false;
    bool mFollowingFrames = false;
    bool mUpdating = false;
    bool mDraggingSelection = false;
    bool mTracking = false;
    double mStartTime = 0.0;
    QPointF mLastPosition;
    bool mAutoAdvance = true;
    ZTimer mStepTimer { ZTimer::SingleShot };
    ZTimer mPrepareTimer { ZTimer::SingleShot };
    // The step's frame is on its way: the next step waits for it.
    bool mAwaitingFrame = false;
    double mStepFrom = 0.0;
    ZTimer mFrameWaitTimer { ZTimer::SingleShot };
};
