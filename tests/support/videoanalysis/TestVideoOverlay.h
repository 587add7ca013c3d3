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
    explicit TestVideoOverlay(QGraphicsObject* parent = nullptr, QSize frameSize = QSize(640, 480));
    ~TestVideoOverlay() override;

    void SetToolTip(const QString& text) override { setToolTip(text); }
    bool GetToolsTracksVisible() override { return mToolsTracksVisible; }
    QList<IOverlayMeasurementTool*> GetToolObjects() override;
    OverlayState::Enum GetOverlayState() override { return mState; }
    OrvikVideo::VideoInfo GetVideoInfo() override { return mVideoInfo; }
    ZToolObject* GetSingleInstanceTool(int kind) override { return mSingleTools.value(kind); }

    // Changes the picture and tells the overlay's objects.
    void SetFrameSize(QSize size);

    QList<ZToolObject*> mTools;
    QHash<int, ZToolObject*> mSingleTools;
    bool mToolsTracksVisible = true;
    OverlayState::Enum mState = OverlayState::UserInteraction;
    OrvikVideo::VideoInfo mVideoInfo;
};
