#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IGraphBoundsOwner.h"

#include <QFont>
#include <QList>
#include <QRectF>

class IPlotAreaOwner;
class QGraphicsItem;
class QGraphicsWidget;
class VNPlotArea;
class ZAxisUsage;
class ZPlotArea;

namespace ZData {
class IDataBundle;
}

// The stack of plot areas of a graph display, top to bottom, sharing one data bundle. Owns the plot
// areas and, through the repository, the bundle. The active index -1 stands for the last plot area.
// Main thread only.
class VNMultiPlotAreaDisplay : public ZData::IDataBundleOwner, public IGraphBoundsOwner
{
public:
    // The FFT display asks for an FFT bundle.
    explicit VNMultiPlotAreaDisplay(bool fftBundle = false);
    ~VNMultiPlotAreaDisplay() override;
    VNMultiPlotAreaDisplay(const VNMultiPlotAreaDisplay&) = delete;
    VNMultiPlotAreaDisplay& operator=(const VNMultiPlotAreaDisplay&) = delete;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    virtual QGraphicsItem* PlotAreaParentItem() = 0;
    virtual IPlotAreaOwner* PlotAreaOwner() = 0;
    virtual QRectF DisplayRect() const = 0;
    virtual QGraphicsWidget* DisplayFocusWidget() = 0;
    virtual VNPlotArea* CreatePlotAreaInstance(
        QGraphicsItem* parent, IPlotAreaOwner* owner, ZData::IDataBundle* bundle, bool flag)
        = 0;
    virtual void PlotAreaAddedForTools(ZPlotArea*) { }
    virtual void PlotAreaRemovedForTools(ZPlotArea*) { }
    // The undo steps that add or take away a plot area clear a display's plot-area behaviour flags.
    virtual void ClearPlotAreaBehaviorFlags(bool) { }
    virtual void PlotAreaLeft() { }
    virtual void PlotAreaReturned() { }
    virtual void SetVerticalAxisMeasurement(const QString& sourceId);
    virtual void SetHorizontalAxisMeasurement(const QString& sourceId);
    // The graph's layout and show handling.
    virtual void LayoutPlotAreas() = 0;
    virtual ZData::IDataBundle* CreateDataBundle();
    // Stores the font and gives it to every plot area.
    virtual void SetDisplayFont(const QFont& font);
    // Mirrored axes come later; the setting is kept and the plot areas are laid out again.
    virtual void ApplyMirroredAxes(bool show);

    // False only for a null plot area; the index is clamped to the list.
    bool InsertPlotArea(VNPlotArea* plotArea, int index);
    // Null when the factory fails.
    VNPlotArea* CreatePlotArea(int index, bool flag);
    // False for an index outside the list.
    bool RemovePlotArea(int index);
    // Takes the plot area at the index out of the list without deleting it and hides it; null for an
    // index outside the list. The caller holds it from then on.
    VNPlotArea* TakePlotArea(int index);
    void MovePlotArea(int from, int to);
    // The axis at from, with the render set that uses it, goes to the place to (in the same or another
    // plot area) and takes the focus. Nothing when either names no plot area or there is no axis there.
    void MoveAxisBetweenPlotAreas(const ZAxisUsage& from, const ZAxisUsage& to);
    // Whether the plot area sits at the stored active index; -1 matches no plot area.
    bool IsActivePlotArea(const ZPlotArea* plotArea) const;
    // The container's answer to a two-value question; false where the display has no container.
    virtual bool ContainerQuery(int first, int second) const
    {
        (void)first;
        (void)second;
        return false;
    }
    void ClearPlotAreas();
    int ActivePlotAreaIndex() const;
    VNPlotArea* ActivePlotArea() const;
    int IndexOfPlotArea(const ZPlotArea* plotArea) const;
    const QList<VNPlotArea*>& GetPlotAreas() const { return mPlotAreas; }
    int GetStoredActiveIndex() const { return mActiveIndex; }
    ZData::IDataBundle* GetDataBundle() const { return mDataBundle; }
    // The source type of the display bundle's input 0; 0 without a bundle.
    int FirstInputSourceType() const;
    const QFont& GetDisplayFont() const { return mFont; }
    bool GetShowMirroredAxes() const { return mShowMirroredAxes; }

    // Every plot area's font := the display's font.
    void SetPlotAreasFont();
    void ComputeAxisBandWidths();

    // IGraphBoundsOwner
    int LargestLeftAxisWidth() const override { return mLargestLeftAxisWidth; }
    int LargestRightAxisWidth() const override { return mLargestRightAxisWidth; }

protected:
    // Keeps the stored active index on the same plot area, or on the new last one, after a removal.
    void ActiveIndexAfterRemoval(int removed);

    QList<VNPlotArea*> mPlotAreas;
    ZData::IDataBundle* mDataBundle = nullptr;
    bool mShowMirroredAxes = false;
    int mLargestLeftAxisWidth = 0;
    int mLargestRightAxisWidth = 0;
    QFont mFont;
    int mActiveIndex = -1;
};
