#pragma once

#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"

// The owner an undo step is to the renderers it holds while they are out of their render set: only
// the list operations (a held renderer's run deleted, restored or its renderer removed) concern it,
// every other notice is ignored. Main thread only.
class ZHeldRendererOwner : public ITwoDimensionDataRendererOwner
{
public:
    void OnRendererCreated(ZTwoDimensionDataRender*) override { }
    void OnRendererDataChanged(ZTwoDimensionDataRender*, int) override { }
    void OnRendererSelected(ZTwoDimensionDataRender*, bool, bool, bool) override { }
    void OnRendererActiveChanged(ZTwoDimensionDataRender*, bool) override { }
    void OnRendererVisibilityChanged(ZTwoDimensionDataRender*, ZDataToken, bool) override { }
    void OnRendererSourceTypeChanging(ZTwoDimensionDataRender*, int, ZDataToken, int, ZDataToken) override { }
    void OnRendererDataSetRenamed(ZTwoDimensionDataRender*, ZDataToken) override { }
    void OnRendererLockChanged(ZTwoDimensionDataRender*, ZDataToken, bool) override { }
    void OnStatisticsSelectionChanged(bool, bool, bool, bool, bool, bool) override { }
    QVector<ZGraphSelectionTool*> GetSelectionTools(ZTwoDimensionDataRender*) override { return {}; }
    void OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender*, bool, bool) override { }
};
