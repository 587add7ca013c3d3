#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelection.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/events/ZEventHandlerHost.h"

class QRectF;

namespace ZData {
class IDataBundle;
class IDataBundle2D;
class ZSelectionEventArgs;
class ZSelectionUpdatedEventArgs;
}

// What a graph selection tool selects on: one renderer input, the pair of value-range selections
// (x on the independent input, y on the dependent one) and a private two-column bundle that mirrors
// the renderer's and carries the pair to the selection manager. The bundle is made through the
// repository on the first binding and handed back to it when the definition is cleared or goes. The
// definition asks the bound renderer to redraw whenever its bundle reports a selection change. Main
// thread only.
class ZSelectionToolSelectionDefinition : public ZEventHandlerHost, public ZData::IDataBundleOwner
{
public:
    ZSelectionToolSelectionDefinition();
    ~ZSelectionToolSelectionDefinition() override;
    ZSelectionToolSelectionDefinition(const ZSelectionToolSelectionDefinition&) = delete;
    ZSelectionToolSelectionDefinition& operator=(const ZSelectionToolSelectionDefinition&) = delete;

    // The data edits on the private bundle, with the bundle's result; 0 without a bundle.
    virtual int ExcludeSelectedData();
    virtual int IncludeSelectedData();
    virtual int IncludeAllExcludedData();
    virtual int DeleteSelectedData();
    virtual int DeleteAllExcludedData();
    virtual int DeleteExcludedSelectedData();
    virtual int ExcludeInverseSelection() { return 0; }
    virtual int DeleteInverseSelection() { return 0; }
    virtual int UndoExclusion();
    virtual int UndoInclusion();
    virtual int UndoDeletion();
    virtual int ReincludeAllExcludedData() { return IncludeAllExcludedData(); }

    // Copies the input; the first binding also makes the private bundle over the renderer bundle's
    // inputs. An input without a renderer bundle binds nothing (logged).
    bool InitialiseFromRendererInput(const ZTwoDimensionDataRendererInputDefinition& input);
    // Builds both value-range selections in the bundle and registers the pair; then listens to the
    // bundle's selection events.
    void PushSelections();
    void ActivateSelection(bool active);
    // The rectangle in the renderer's data-area pixels becomes both ranges.
    void ChangeRange(const QRectF& rect);
    void RemoveSelections();
    void SubscribeToBundle();
    void UnsubscribeFromBundle();
    // Unbinds the renderer input, takes both selections out of the selection manager and hands the
    // private bundle back to the repository; the next binding makes a new one.
    void Clear();

    const ZTwoDimensionDataRendererInputDefinition& GetRendererInput() const { return mRendererInput; }
    ZTwoDimensionDataRendererInputDefinition& GetRendererInput() { return mRendererInput; }
    ZTwoDimensionDataRender* GetRenderer() const { return mRendererInput.GetOwner(); }
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }
    int GetIndependentIndex() const { return mIndependentIndex; }
    int GetDependentIndex() const { return mDependentIndex; }

    ZSelection mIndependentSelection;
    ZSelection mDependentSelection;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

private:
    void CreateBundle(ZData::IDataBundle2D& rendererBundle);
    void DeleteBundle();
    void RedrawRenderer();
    void OnSelectionEvent(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);
    void OnSelectionUpdated(ZData::IDataBundle& bundle, ZData::ZSelectionUpdatedEventArgs& args);
    void OnSelectionDeleted(ZData::IDataBundle& bundle, ZData::ZSelectionEventArgs& args);

    ZTwoDimensionDataRendererInputDefinition mRendererInput;
    int mIndependentIndex = 0;
    int mDependentIndex = 1;
    ZData::IDataBundle2D* mBundle = nullptr;
};
