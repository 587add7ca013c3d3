#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/OverlayObjectType.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZVideoOverlay.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "tests/support/videoanalysis/TestAnalysisServices.h"
#include "tests/support/videoanalysis/TestOverlayOwner.h"
#include "tests/support/videoanalysis/TestToolObject.h"
#include "tests/support/videoanalysis/TestTrackedObject.h"

#include <QDomDocument>
#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <gtest/gtest.h>

#include <functional>

// Calls a function with what an event of one argument carries.
template <typename A> class Listener : public ZEventHandlerHost
{
public:
    explicit Listener(std::function<void(A)> call)
        : mCall(std::move(call))
    {
    }
    void On(A argument) { mCall(argument); }
    auto Delegate() { return ZOneArgDelegate(this, &Listener::On); }

private:
    std::function<void(A)> mCall;
};

// Test tools stand in for the converter, axes, calibration, distance, angle and radius tools, so that
// the overlay's own behaviour is seen apart from theirs; the frame filter and automatic tracking tool
// are the real ones.
inline const ToolObjectCreatorTable& TestToolCreators()
{
    static const ToolObjectCreatorTable creators = [] {
        ToolObjectCreatorTable table = ToolObjectCreators();
        table[OverlayObjectType::CoordinateSystemConverterTool]
            = [](QGraphicsObject* overlay) -> ZToolObject* {
            return new TestToolObject(overlay, OverlayObjectType::CoordinateSystemConverterTool, 0);
        };
        table[OverlayObjectType::CoordinatesTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
            return new TestToolObject(overlay, OverlayObjectType::CoordinatesTool, 2);
        };
        table[OverlayObjectType::CalibrationTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
            return new TestToolObject(overlay, OverlayObjectType::CalibrationTool, 2);
        };
        table[OverlayObjectType::DistanceTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
            return new TestToolObject(overlay, OverlayObjectType::DistanceTool, 2);
        };
        table[OverlayObjectType::AngleTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
            return new TestToolObject(overlay, OverlayObjectType::AngleTool, 3);
        };
        table[OverlayObjectType::RadiusTool] = [](QGraphicsObject* overlay) -> ZToolObject* {
            return new TestToolObject(overlay, OverlayObjectType::RadiusTool, 2);
        };
        return table;
    }();
    return creators;
}

inline OverlayObjectCreators TestCreators()
{
    OverlayObjectCreators creators;
    creators.mTools = &TestToolCreators();
    creators.mTrack = &TestTrackedObject::Create;
    return creators;
}

// A player item on an offscreen scene with a test owner and the recording analysis services
// installed; overlays made by Make are children of the player.
class VideoOverlayFixture : public ::testing::Test
{
protected:
    VideoOverlayFixture()
    {
        mScene.addItem(mPlayer);
        mOwner.mVideoInfo.mFrameSize = QSize(640, 480);
    }

    ZVideoOverlay* Make(int startMode, IVideoOverlay* source = nullptr)
    {
        return dynamic_cast<ZVideoOverlay*>(
            CreateVideoOverlay(mPlayer, &mOwner, startMode, source, TestCreators()));
    }

    static QList<int> Kinds(ZVideoOverlay* overlay)
    {
        QList<int> kinds;
        for (IOverlayMeasurementTool* tool : overlay->GetToolObjects())
            kinds << tool->GetObjectType();
        return kinds;
    }

    static QDomElement Saved(ZVideoOverlay* overlay, QDomDocument& document)
    {
        QDomElement root = document.createElement(QStringLiteral("Display"));
        document.appendChild(root);
        overlay->Save(root);
        return root.firstChildElement(QStringLiteral("VideoOverlay"));
    }

    TestAnalysisServices mServices;
    TestOverlayOwner mOwner;
    QGraphicsScene mScene;
    QGraphicsWidget* mPlayer = new QGraphicsWidget();
};
