/*
 * Provides a scene, a view and an overlay for tests that drive graphics items with synthetic mouse
 * events. A test usually calls Drag, which sends a press, two moves and a release through
 * SendMouse. The last and the button-down positions are kept between calls, because each event has
 * to report them.
 */
#pragma once
#include "tests/support/videoanalysis/TestVideoOverlay.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <gtest/gtest.h>

// An active offscreen scene shown in a view of 800 by 600 with a test overlay at the origin, so that
// scene, view and overlay coordinates agree; mouse events are built scene events through the view.
class OverlaySceneFixture : public ::testing::Test
{
protected:
    OverlaySceneFixture()
    {
        mScene.setSceneRect(0, 0, 800, 600);
        mScene.addItem(mOverlay);
        mView.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mView.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A scene that is smaller than or equal to the view would otherwise be centred; with the
        // frame and scroll bars gone too, scene point (0, 0) is the viewport's corner.
        mView.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        mView.setFrameShape(QFrame::NoFrame);
        mView.resize(800, 600);
        mView.show();
        // Activates the scene directly, without waiting for the window system to do it.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&mScene, &activate);
    }

    QPoint ScreenOf(const QPointF& scenePosition) const
    {
        return mView.viewport()->mapToGlobal(mView.mapFromScene(scenePosition));
    }

    void SendMouse(
        QEvent::Type type, const QPointF& scenePosition, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setWidget(mView.viewport());
        event.setScenePos(scenePosition);
        event.setScreenPos(ScreenOf(scenePosition));
        event.setLastScenePos(mLast);
        event.setLastScreenPos(ScreenOf(mLast));
        event.setButtonDownScenePos(Qt::LeftButton, mDown);
        event.setButtonDownScreenPos(Qt::LeftButton, ScreenOf(mDown));
        event.setButton(button);
        event.setButtons(buttons);
        QApplication::sendEvent(&mScene, &event);
        // Updated after sending, so that the event still carried the previous position.
        mLast = scenePosition;
    }

    // A left-button drag from one scene point to another.
    void Drag(const QPointF& from, const QPointF& to)
    {
        // Both are set before the press, or it would report positions left from an earlier drag.
        mDown = from;
        mLast = from;
        SendMouse(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton, Qt::LeftButton);
        // A move names no button of its own but reports the left one as held. From (0, 0) to (10,
        // 0) the moves go to (5, 0) and (10, 0).
        SendMouse(QEvent::GraphicsSceneMouseMove, (from + to) / 2.0, Qt::NoButton, Qt::LeftButton);
        SendMouse(QEvent::GraphicsSceneMouseMove, to, Qt::NoButton, Qt::LeftButton);
        SendMouse(QEvent::GraphicsSceneMouseRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    // Declared before the view, which is built on it and must be destroyed first.
    QGraphicsScene mScene;
    QGraphicsView mView { &mScene };
    // Owned by the scene once added, so it is not deleted here.
    TestVideoOverlay* mOverlay = new TestVideoOverlay();
    QPointF mDown;
    QPointF mLast;
};
