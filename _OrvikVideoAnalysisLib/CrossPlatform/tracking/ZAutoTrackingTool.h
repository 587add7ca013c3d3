#pragma once
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZToolObject.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/tracking/IOverlayAutotrackingTool.h"

// The overlay's one automatic tracking tool, without handles. Until the tracker exists a run ends
// as soon as it starts; nothing is stored. Main thread.
class ZAutoTrackingTool : public ZToolObject, public IOverlayAutotrackingTool
{
public:
    explicit ZAutoTrackingTool(QGraphicsObject* overlay);

    void SetToolTip(const QString& text) override { setToolTip(text); }
    void Update() override { }
    void UpdateAppearance() override { }
    void SetInitialPosition() override { }

    void Start() override;
    void Stop(int reason) override;
    bool IsRunning() override { return false; }
    IOverlayTrackedObject* GetTrackedObject() override;
    bool GetFlag() override { return false; }
    IVideoOverlay* GetOverlay() override { return GetVideoOverlay(); }
    QGraphicsItem* GetToolItem() override { return this; }

    static ZToolObject* Create(QGraphicsObject* overlay) { return new ZAutoTrackingTool(overlay); }
};
