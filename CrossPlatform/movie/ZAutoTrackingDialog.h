#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/IAutotrackingControl.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QImage>

class IOverlayAutotrackingTool;
class ZAutoTrackingToolEventArgs;
namespace ExperimentControls {
class IExperimentControl;
class PlaybackEventArgs;
} // namespace ExperimentControls

// The prompt over a movie from which an automatic tracking run is started, watched and stopped. A
// start is one undo step; while a run goes on the workbook page is locked, and while the prompt shows
// the replay does not loop, so that a run ends at the movie's end. Start is offered again after a
// finished run only once playback has moved back into the movie. A child item of the item the tool
// gives; the tool is not owned. Main thread.
class ZAutoTrackingDialog : public ZFloatingPromptGraphicsItem,
                            public IAutotrackingControl,
                            public ZEventHandlerHost
{
    Q_OBJECT

public:
    static constexpr int Ready = 1;
    static constexpr int Running = 0;

    ZAutoTrackingDialog(QGraphicsItem* parent, IOverlayAutotrackingTool* tool);
    ~ZAutoTrackingDialog() override;

    // The picture is not shown; the call comes for every tracked frame.
    void SetTrackingImage(const QImage& image) override;
    void Refresh() override;
    QGraphicsItem* GetGraphicsItem() override { return this; }
    void SetImageScale(double scale) override { mImageScale = scale; }
    double GetImageScale() override { return mImageScale; }
    void SetTrackingState(int state) override;

    int GetState() const { return mState; }
    bool IsWatchingPlayback() const { return mWatchPlayback; }

public slots:
    void SlotAcceptButtonClicked() override;
    void SlotCancelButtonClicked() override;
    // Paints the image into the sending widget, centred and outlined.
    void drawImage(QPainter* p);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnTracking(IOverlayAutotrackingTool* tool, ZAutoTrackingToolEventArgs& arguments);
    void OnPlayback(
        ExperimentControls::IExperimentControl& control, ExperimentControls::PlaybackEventArgs& arguments);
    void SetMessage(const QString& text);
    void SetAccept(int textId, bool enabled);
    // While a run goes nothing on the page but the prompt takes input.
    void LockPage(bool locked);
    // The buttons take their new texts' sizes and the prompt its layout's.
    void Refit();
    void SubscribePlayback(bool subscribe);

    int mState = Ready;
    double mImageScale = 1.0;
    QImage mImage;
    IOverlayAutotrackingTool* mTool;
    bool mSavedLoop = false;
    bool mWatchPlayback = false;
    bool mShown = false;
};
