#pragma once

#include "_OrvikGUILib/CrossPlatform/plot/ZHeldRendererOwner.h"

#include <QHash>
#include <QList>

#include <utility>

// The renderers of a measurement deleted for undo, kept aside by its render set until the measurement
// is restored or deleted for good. It is their owner meanwhile and deletes those it still holds when
// it goes. Main thread only.
class ZHeldRenderers : public ZHeldRendererOwner
{
public:
    ZHeldRenderers() = default;
    ~ZHeldRenderers() override;
    ZHeldRenderers(const ZHeldRenderers&) = delete;
    ZHeldRenderers& operator=(const ZHeldRenderers&) = delete;

    void OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer) override;
    void OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer) override;
    void OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken token) override;

    // Notes the shown and active flags of the shown renderers held now; the measurement's own deletion
    // events reach the renderers afterwards and overwrite what they remember.
    void NoteSavedStates();
    // Gives the renderers the noted flags back, before they return to their render set.
    void RestoreSavedStates() const;

    QList<ZTwoDimensionDataRender*> mRenderers;
    QList<ZTwoDimensionDataRender*> mParkedRenderers;

private:
    QHash<ZTwoDimensionDataRender*, std::pair<bool, bool>> mSavedStates;
};
