#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QUuid>
#include <QVector>

class ZDataRenderBasicProperties;
class ZDataSymbol;
class ZGraphSelectionTool;
class ZGraphTool;
class ZTwoDimensionDataRender;

// What a renderer tells and asks the one that holds it: its render set, or an undo command that took
// it out of the render set. A renderer calls it only while the owner is set, so an owner that lets a
// renderer go clears it first. The operations keep their order; the answers given here are those of
// an owner that keeps no appearance records and no selection tools.
class ITwoDimensionDataRendererOwner
{
public:
    virtual ~ITwoDimensionDataRendererOwner() = default;

    // During construction, before the renderer asks for its shared appearance.
    virtual void OnRendererCreated(ZTwoDimensionDataRender* renderer) = 0;
    // The dependent data set went, recoverably; the renderer has hidden itself and keeps its owner.
    virtual void OnRendererDataSetDeleted(ZTwoDimensionDataRender* renderer) = 0;
    virtual void OnRendererDataSetRestored(ZTwoDimensionDataRender* renderer) = 0;
    // DataChangeRows: rows of the series were appended, inserted, changed or deleted.
    enum DataChangeKind : int { DataChangeSelection = 5, DataChangeExclusion = 6, DataChangeRows = 7 };
    virtual void OnRendererDataChanged(ZTwoDimensionDataRender* renderer, int kind) = 0;
    virtual void OnRendererSelected(
        ZTwoDimensionDataRender* renderer, bool selected, bool picked, bool extend)
        = 0;
    virtual void OnRendererActiveChanged(ZTwoDimensionDataRender* renderer, bool active) = 0;
    virtual void OnRendererVisibilityChanged(ZTwoDimensionDataRender* renderer, ZDataToken token, bool shown)
        = 0;
    virtual void OnRendererSourceTypeChanging(ZTwoDimensionDataRender* renderer, int typeBefore,
        ZDataToken tokenBefore, int typeAfter, ZDataToken tokenAfter)
        = 0;
    // Being destroyed, or its data set deleted for good (it has then forgotten this owner).
    virtual void OnRendererRemoved(ZTwoDimensionDataRender* renderer, ZDataToken token) = 0;
    virtual int GetRenderSetNumber() const;
    virtual void OnRendererDataSetRenamed(ZTwoDimensionDataRender* renderer, ZDataToken token) = 0;
    virtual void OnRendererLockChanged(ZTwoDimensionDataRender* renderer, ZDataToken token, bool locked) = 0;
    virtual int GetShownRendererCount() const;
    virtual bool IsShowingCurveFits() const;
    // Only on true does a renderer keep or restore its shown and active flags around a source deletion.
    virtual bool HoldsRenderer(ZTwoDimensionDataRender* renderer) const;
    virtual void OnStatisticsSelectionChanged(
        bool minimum, bool maximum, bool mean, bool standardDeviation, bool count, bool tabular)
        = 0;
    // The record that the renderers of one data source share; null leaves a new renderer with its
    // plot area's own properties.
    virtual ZDataRenderBasicProperties* GetSharedAppearance(const QUuid& euid) const;

    // Sent by the renderer of the newest run after one of its own properties changed.
    virtual void OnShowDataSymbolChanged(const QUuid& euid, bool show);
    virtual void OnDataSymbolSizeChanged(const QUuid& euid, int size);
    virtual void OnShowDataPointsChanged(const QUuid& euid, bool show);
    virtual void OnDataPointSizeChanged(const QUuid& euid, int size);
    virtual void OnDataSymbolChanged(const QUuid& euid, const ZDataSymbol& symbol);
    virtual void OnDataPointAppearanceChanged(const QUuid& euid, int appearance);
    virtual void OnShowConnectingLinesChanged(const QUuid& euid, bool show);
    virtual void OnLineThicknessSettingChanged(const QUuid& euid, int thickness);
    virtual void OnConnectingLineStyleChanged(const QUuid& euid, int style);
    virtual void OnMasterOpacityChanged(const QUuid& euid, double opacity);
    virtual void OnApplyMasterOpacityChanged(const QUuid& euid, bool apply);
    virtual void OnShowDependentUncertaintyChanged(const QUuid& euid, bool show);
    virtual void OnShowIndependentUncertaintyChanged(const QUuid& euid, bool show);

    virtual QVector<ZGraphSelectionTool*> GetSelectionTools(ZTwoDimensionDataRender* renderer) = 0;
    virtual void OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender* renderer, bool first, bool second)
        = 0;
    // The tools kept attached to a renderer, which follow its adapter changes.
    virtual QVector<ZGraphTool*> GetAttachedItems(ZTwoDimensionDataRender* renderer) const;
};
