/*
 * Builds, shows, lays out and destroys the pane's legend, and enters a run in it when its renderer
 * changes. CreateLegend hooks three legend events to the pane and DestroyLegend unhooks the same
 * three, so the two have to be changed together. Apart from CreateLegend, the methods here accept
 * a pane that has no legend.
 */
#include "CrossPlatform/graph/VNPlotArea.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

void VNPlotArea::CreateLegend()
{
    mLegend = new VNDataLegend(this, this);
    // Stays hidden until SetShowLegend(true), which also gives it its layout.
    mLegend->setVisible(false);
    // The pane's read-out arrangement places it with the read-outs of the graph's tools.
    ZReadoutArranger::MarkAsReadout(*mLegend, mLegend);
    mLegend->DataSetsActivated.AddHandler(ZOneArgDelegate(this, &VNPlotArea::OnDataSetsActivated));
    mLegend->LegendPressed.AddHandler(ZOneArgDelegate(this, &VNPlotArea::OnLegendPressed));
    mLegend->FocusChanged.AddHandler(ZTwoArgDelegate(this, &VNPlotArea::OnLegendFocusChanged));
    mLegend->SetFont(ZPlotAreaAppearanceControl::mFont);
}

void VNPlotArea::DestroyLegend()
{
    if (!mLegend)
        return;
    mLegend->DataSetsActivated.RemoveHandler(ZOneArgDelegate(this, &VNPlotArea::OnDataSetsActivated));
    mLegend->LegendPressed.RemoveHandler(ZOneArgDelegate(this, &VNPlotArea::OnLegendPressed));
    mLegend->FocusChanged.RemoveHandler(ZTwoArgDelegate(this, &VNPlotArea::OnLegendFocusChanged));
    delete mLegend;
    // The null pointer is what the other methods test, and it makes a second call return at the
    // top.
    mLegend = nullptr;
}

void VNPlotArea::SetShowLegend(bool show)
{
    // Kept even when there is no legend. IsLegendShown does not read this flag but asks the legend
    // itself, so the two can differ.
    mShowLegend = show;
    if (!mLegend)
        return;
    if (!show) {
        mLegend->setVisible(false);
        return;
    }
    mLegend->setVisible(true);
    mLegend->ComputeLayout();
    mLegend->FitContentAndRelayout();
    // Passes the position through the data-area check.
    mLegend->setPos(mLegend->pos());
    if (IPlotAreaOwner* owner = GetOwner())
        owner->PlotAreaLayoutChanged(this);
}

bool VNPlotArea::IsLegendShown() const
{
    // Asked relative to the pane: a legend that is switched on counts as shown even while the pane
    // itself is hidden.
    return mLegend && mLegend->isVisibleTo(this);
}

void VNPlotArea::RelayoutLegend()
{
    if (!mLegend)
        return;
    mLegend->KeepInsideDataArea();
    mLegend->ComputeLayout();
    mLegend->FitContentAndRelayout();
    mLegend->update();
}

void VNPlotArea::OnLegendFocusChanged(VNDataLegend&, bool focused)
{
    if (IPlotAreaOwner* owner = GetOwner())
        owner->PlotAreaFocusChanged(this, focused);
    update();
}

void VNPlotArea::FontChanged()
{
    ZPlotArea::FontChanged();
    if (mLegend)
        mLegend->SetFont(ZPlotAreaAppearanceControl::mFont);
}

void VNPlotArea::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    ZPlotArea::resizeEvent(event);
    RelayoutLegend();
}

// Null without a repository, for a token with a null EUID, and for a source that is not a
// measurement, since the cast then fails.
ZData::IDataMeasurement* VNPlotArea::LegendMeasurement(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || token.GetEUID().isNull())
        return nullptr;
    return dynamic_cast<ZData::IDataMeasurement*>(repository->FindDataSource(token.GetEUID()));
}

void VNPlotArea::RendererChanged(ZRenderSet* renderSet, ZTwoDimensionDataRender* renderer)
{
    ZPlotArea::RendererChanged(renderSet, renderer);
    // A new run locked where it is already shown comes locked here too; the legend then shows it so.
    if (IPlotAreaOwner* owner = GetOwner(); owner && renderer)
        owner->InheritRendererLock(renderer);
    if (!mLegend || !renderSet || !renderer)
        return;
    // Read after the owner has had its chance to pass on a lock, so the lock test below sees the
    // result.
    const ZDataRenderBasicProperties& properties = renderer->GetBasicProperties();
    const ZDataToken token = renderer->GetDataToken();
    ZData::IDataMeasurement* measurement = LegendMeasurement(token);
    // A hidden renderer gets no entry here; OnRendererVisibilityChanged adds it once it is shown.
    if (!measurement || !properties.mShowRenderer)
        return;
    // The legend is told of a data set together with its render set's number, so the same run in
    // two render sets is passed with two keys. Removal has to use the same number.
    const int key = renderSet->GetRenderSetNumber();
    FeedLegend([&](VNDataLegend& legend) {
        legend.AddDataSet(measurement, token, key);
        if (properties.mLockRenderer)
            legend.SetDataSetLocked(measurement, token, key, true);
    });
}
