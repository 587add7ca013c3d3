#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSelectionToolSelectionDefinition.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxisCustomer.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <vector>

class ZAdapterSetting;
class ZAttachableAnnotation;
class ZBoxControlPointWidget;
class ZGraphVisualLayerer;
class ZLinearAxis;
class ZMouseReleaseEventArgs;
class ZPlotArea;
class ZTwoDimensionDataRendererInputDefinition;

namespace ZData {
class IDataBundle;
class IDataInfo;
class ZDataSymbolChangedEventArgs;
class ZInputDataSetDeletedEventArgs;
class ZInputUnitChangedEventArgs;
}

// The tool with which the user marks a rectangular range of one renderer's data: the box of an
// attachable annotation whose horizontal extent is the selected x range and whose vertical extent the
// selected y range. Both ranges are kept in axis units, so the box follows zooming and scrolling, and
// go as a pair of value-range selections into the private bundle of the selection definition, from
// where analysis and the data edits read them. Its vertical axes are those it selects on, its
// horizontal ones those it follows; only the first of each converts. Main thread only.
class ZGraphSelectionTool : public ZGraphTool, public ZLinearAxisCustomer
{
    Q_OBJECT

public:
    ZGraphSelectionTool(QGraphicsWidget* parent = nullptr, const QUuid& selectionScopeId = QUuid(),
        ZPlotArea* plotArea = nullptr, ZGraphVisualLayerer* layering = nullptr, int slotIndex = 0);
    ~ZGraphSelectionTool() override;

    // What a measurement renderer makes its selections with; the displays install the product's tool.
    using Creator = std::function<ZGraphSelectionTool*(QGraphicsWidget* parent, const QUuid& selectionScopeId,
        ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex)>;
    static void SetCreator(const Creator& creator);
    // Null (logged) while no creator is installed.
    static ZGraphSelectionTool* Create(QGraphicsWidget* parent, const QUuid& selectionScopeId,
        ZPlotArea* plotArea, ZGraphVisualLayerer* layering, int slotIndex);

    // Whether the selection is enabled.
    bool IsActive() const { return mSelectionEnabled; }
    void SetActive(bool active) { SetSelectionEnabled(active); }
    // The vertical axes the tool selects on and the horizontal ones it follows.
    void GetAxisLists(QList<ZLinearAxis*>& selecting, QList<ZLinearAxis*>& following) const;
    void SetAxisLists(const QList<ZLinearAxis*>& selecting, const QList<ZLinearAxis*>& following);

    // Bound to a renderer with a rectangle set.
    virtual bool HasSelection() const;
    // The horizontal extent of the selection; false without one.
    virtual bool GetHorizontalExtent(double& minimum, double& maximum) const;
    // Whether a range of the selection is bounded horizontally or vertically.
    virtual bool IsRangeLimited() const { return false; }
    // The pane the tool was made on; null once it is gone.
    ZPlotArea* GetPlotArea() const;
    void SetPlotArea(ZPlotArea* plotArea);
    // The lower and upper bounds of the selection in the units of its dependent axis; false without.
    virtual bool GetSelectionBounds(double& lower, double& upper) const;

    // ZGraphTool
    bool OwnsItem(QGraphicsItem* item) override;
    void WriteSettings(QDomNode& parent) override;
    void ReadSettings(const QDomNode& parent) override;
    void SuspendTool(const ZDataToken& token) override;
    void RestoreTool(const ZDataToken& token) override;
    void HideControlPoints() override;
    ZGraphVisualLayeredItem GetLayeredItem() override;
    // The tool's own item stands on its layer too, over the renderers its box would otherwise lie under.
    void OnLayeringUpdate(std::vector<ZGraphVisualLayeredItem>& items) override;
    // ZSmartToolBase: showing restores the tool, hiding suspends it.
    void SetShow(bool show) override;

    virtual void UpdateColorsFromData();
    virtual void SetDependentAdapterSetting(const ZAdapterSetting& setting);
    virtual bool IgnoresBoxChanges() const { return false; }
    virtual bool IsBoxFocused() const;
    // The last entry of the last non-empty list is bound; an input without a renderer bundle is not.
    virtual void SetInputDefinitions(const QList<QList<ZTwoDimensionDataRendererInputDefinition>>& groups);
    virtual void ChangeSelectionRange(const QRectF& rect);
    virtual void SetActivationOfSelectionsInAssociatedBundles(bool active);
    virtual void UpdateSelectionFromBox();
    virtual void RemoveSelections();
    virtual bool IsSelectionActive() const;
    virtual void RebindFirstInputDefinition();
    // Unbinds the definition and gives its private bundle and selections back.
    virtual void ClearInputDefinition();
    // The renderer is going: nothing of the tool calls it again; its selections stay.
    void ForgetRenderer(const ZTwoDimensionDataRender* renderer);
    virtual void AttachAxes();
    virtual int ExcludeSelectedData();
    virtual int IncludeSelectedData();
    virtual int IncludeAllExcludedData();
    virtual int DeleteSelectedData();
    virtual int DeleteAllExcludedData();
    virtual int DeleteExcludedSelectedData();
    virtual int ExcludeInverseSelection();
    virtual int DeleteInverseSelection();
    virtual int UndoExclusion();
    virtual int UndoInclusion();
    virtual int UndoDeletion();
    virtual int ReincludeAllExcludedData();
    virtual void RaiseRemovalRequest();
    // The rectangle in the parent's pixels becomes the four bounds and the box geometry.
    virtual void SetSelectionRect(const QRectF& rect);
    // While true the box's geometry changes neither recompute the bounds nor push the selections.
    virtual bool IsBoxUpdateSuspended() const { return false; }
    // The axes the tool follows: the plot area's horizontal axis and the bound renderer's vertical one.
    void AttachToAxes() { AttachAxes(); }

    void SetSelectionEnabled(bool enabled);
    bool IsSelectionEnabled() const { return mSelectionEnabled; }
    void SetSelectionShown(bool shown) { SetActivationOfSelectionsInAssociatedBundles(shown); }
    void UpdateBoxFromBounds();

    ZAttachableAnnotation* GetAnnotation() const { return mAnnotation; }
    ZSelectionToolSelectionDefinition& GetSelectionDefinition() { return mDefinition; }
    const ZSelectionToolSelectionDefinition& GetSelectionDefinition() const { return mDefinition; }
    const QList<QList<ZTwoDimensionDataRendererInputDefinition>>& GetInputGroups() const
    {
        return mInputGroups;
    }
    const QUuid& GetSelectionScopeId() const { return mSelectionScopeId; }
    QColor GetDataColor() const { return mDataColor; }
    QColor GetDisabledColor() const { return mDisabledColor; }
    // The bounds in axis units.
    double GetXMinimum() const { return mXMinimum; }
    double GetXMaximum() const { return mXMaximum; }
    double GetYMinimum() const { return mYMinimum; }
    double GetYMaximum() const { return mYMaximum; }

    // ZLinearAxisCustomer
    void AxisRangeChanged(ZLinearAxis* axis) override;
    void AxisGeometryChanged(ZLinearAxis* axis) override;
    void AxisRangeChangedByUser(ZLinearAxis* axis) override;
    void AxisDestroyed(ZLinearAxis* axis) override;
    void AxisUnitChanged(ZLinearAxis* axis, int previousUnit, int unit) override;

protected:
    void keyPressEvent(QKeyEvent*) override { }

private:
    void BecomeCustomerOf(ZLinearAxis* axis);
    QRectF BoxGeometry() const;
    QRectF RectFromBounds(const QRectF& start) const;
    void SetBoxGeometry(const QRectF& rect);
    void SetBoxColorsAndAlphas(const QColor& color, int focusedAlpha, int notFocusedAlpha);
    ZData::IDataInfo* DependentInfo() const;
    void SubscribeToDataEvents(bool withUnit);
    void UnsubscribeFromDataEvents();
    void TellRenderersSelectionShown(bool shown);
    void OnBoxDragged(unsigned int reason, QPointF offset);
    void OnBoxReleased(bool& handled, ZMouseReleaseEventArgs& args);
    void OnFocusChanged(QGraphicsWidget* widget);
    void FollowHandleFocus();
    void OnBoxSizeChanged(int* size);
    void OnControlPointsResized(int* size);
    void OnBoxPressed(QPointF& point);
    void OnSymbolChanged(ZData::IDataInfo& info, ZData::ZDataSymbolChangedEventArgs& args);
    void OnDataSetDeleted(ZData::IDataBundle& bundle, ZData::ZInputDataSetDeletedEventArgs& args);
    void OnUnitChanged(ZData::IDataBundle& bundle, ZData::ZInputUnitChangedEventArgs& args);

    ZAttachableAnnotation* mAnnotation = nullptr;
    double mXMinimum = 0.0;
    double mXMaximum = 0.0;
    double mYMinimum = 0.0;
    double mYMaximum = 0.0;
    QColor mDataColor = QColor(255, 239, 213);
    QColor mActiveBorderColor;
    int mEnabledFocusedAlpha = 60;
    int mEnabledNotFocusedAlpha = 15;
    QColor mDisabledColor = QColor(245, 255, 250);
    QColor mInactiveBorderColor;
    int mDisabledFocusedAlpha = 60;
    int mDisabledNotFocusedAlpha = 30;
    QUuid mSelectionScopeId;
    bool mSelectionEnabled = true;
    // While the box follows a change of the axes to the bounds (UpdateBoxFromBounds).
    bool mFollowingAxes = false;
    QList<QList<ZTwoDimensionDataRendererInputDefinition>> mInputGroups;
    QList<ZLinearAxis*> mVerticalAxes;
    QList<ZLinearAxis*> mHorizontalAxes;
    ZSelectionToolSelectionDefinition mDefinition;
    QPointer<ZPlotArea> mPlotArea;
    QList<QPointer<ZLinearAxis>> mCustomerOf;
    ZData::IDataInfo* mSubscribedInfo = nullptr;
    ZData::IDataBundle* mSubscribedBundle = nullptr;
    QList<QPointer<ZBoxControlPointWidget>> mFollowedHandles;
};
