/*
 * Gives the renderer-owner callbacks empty bodies, so a derived test owner can be instantiated
 * after overriding only what it needs; StatisticsRendererOwner, for example, replaces two of them
 * to record notices. The bodies keep no state and never call back into the renderer, so a notice
 * that is not overridden has no effect on the test.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"

#include <QVector>

// A renderer owner that hears every notice and does nothing with it; test owners override the few
// they watch.
class QuietRendererOwner : public ITwoDimensionDataRendererOwner
{
public:
    void OnRendererCreated(ZTwoDimensionDataRender*) override { }
    void OnRendererDataSetDeleted(ZTwoDimensionDataRender*) override { }
    void OnRendererDataSetRestored(ZTwoDimensionDataRender*) override { }
    void OnRendererDataChanged(ZTwoDimensionDataRender*, int) override { }
    void OnRendererSelected(ZTwoDimensionDataRender*, bool, bool, bool) override { }
    void OnRendererActiveChanged(ZTwoDimensionDataRender*, bool) override { }
    void OnRendererVisibilityChanged(ZTwoDimensionDataRender*, ZDataToken, bool) override { }
    void OnRendererSourceTypeChanging(ZTwoDimensionDataRender*, int, ZDataToken, int, ZDataToken) override { }
    void OnRendererRemoved(ZTwoDimensionDataRender*, ZDataToken) override { }
    void OnRendererDataSetRenamed(ZTwoDimensionDataRender*, ZDataToken) override { }
    void OnRendererLockChanged(ZTwoDimensionDataRender*, ZDataToken, bool) override { }
    void OnStatisticsSelectionChanged(bool, bool, bool, bool, bool, bool) override { }
    // The one callback here that must answer: the empty vector tells the renderer that its owner
    // has no selection tools for it.
    QVector<ZGraphSelectionTool*> GetSelectionTools(ZTwoDimensionDataRender*) override { return {}; }
    void OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender*, bool, bool) override { }
};
