#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"
#include "tests/support/videoanalysis/TestToolObject.h"

#include <QList>

// An automatic tracking tool with two handles that runs a script instead of a tracker. Start reports
// the start (kind 0) at the current frame, then marks it and reports it (kind 1); each Step asks the
// overlay for the next frame, marks it at the scripted position, reports it and moves the handles
// by (1, 1). With mFrames frames done the run ends with kind 2; Stop ends it with its reason.
// mStepwise leaves the steps to the test. The tracked object is the overlay's active one.
class ScriptedTrackingTool : public TestToolObject, public IOverlayAutotrackingTool
{
public:
    explicit ScriptedTrackingTool(QGraphicsObject* overlay);

    void Start() override;
    void Stop(int reason) override;
    bool IsRunning() override { return mRunning; }
    IOverlayTrackedObject* GetTrackedObject() override;
    bool GetFlag() override { return false; }
    IVideoOverlay* GetOverlay() override { return GetVideoOverlay(); }
    QGraphicsItem* GetToolItem() override { return this; }

    // Tracks the next frame; ends the run after the last one.
    void Step();
    // Where frame i of a run is found.
    static QPointF PositionOf(int frame) { return QPointF(300.0 + 5.0 * frame, 200.0 - 2.0 * frame); }

    int mFrames = 10;
    bool mStepwise = false;
    int mStarts = 0;
    QList<int> mStops;

private:
    void Track();
    void End(int kind);

    bool mRunning = false;
    int mDone = 0;
};
