/*
 * Builds and tears down the test overlay and holds the two operations that need a body: listing
 * the tools and changing the frame size.
 */
#include "tests/support/videoanalysis/TestVideoOverlay.h"

#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"

TestVideoOverlay::TestVideoOverlay(QGraphicsObject* parent, QSize frameSize)
    : ZOverlayObject(parent)
{
    mObjectType = OverlayObjectType::Overlay;
    mVideoInfo.mFrameSize = frameSize;
}

TestVideoOverlay::~TestVideoOverlay()
{
    ZToolObject::RemovePlacementOffsets(this);
}

QList<IOverlayMeasurementTool*> TestVideoOverlay::GetToolObjects()
{
    QList<IOverlayMeasurementTool*> tools;
    for (ZToolObject* tool : qAsConst(mTools))
        tools.append(tool);
    return tools;
}

void TestVideoOverlay::SetFrameSize(QSize size)
{
    mVideoInfo.mFrameSize = size;
    // The new size is stored first, so a listener that calls GetVideoInfo already reads it.
    VideoInfoChanged.Raise(mVideoInfo);
}
