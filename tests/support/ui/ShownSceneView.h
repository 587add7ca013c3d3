#pragma once
#include <QGraphicsView>
#include <QTest>

// Shows a frameless view of the scene at that size, so that touch and paint events reach the scene as
// on screen; false when its window was not exposed in time.
inline bool ShowSceneView(QGraphicsView& view, int width, int height)
{
    view.setFrameShape(QFrame::NoFrame);
    view.resize(width, height);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}
