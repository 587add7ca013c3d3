/*
 * Supplies the FFT pane with FFT bundles and the renderers that draw them, and turns a change of
 * the dependent measurement into one undo step. Bundles come from the repository and go back there
 * when they are of the wrong kind; the pane, found by a cast at each use, configures them. Where
 * the pane is no FFT pane the configuring and axis steps are skipped, while bundles and renderers
 * are still made.
 */
#include "CrossPlatform/graph/VNRenderSetFFT.h"

#include "CrossPlatform/graph/VNPlotAreaFFT.h"
#include "CrossPlatform/graph/VNRedoUndoRenderSetDependentMeasurementChangeFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRedoUndoRenderSetDependentMeasurementChange.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QDomElement>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(fftRenderSetLog, "velmarin.graph.fftrenderset")

} // namespace

VNRenderSetFFT::VNRenderSetFFT(VNPlotArea* plotArea, ITwoDimensionDataRenderAggregatorOwner* aggregator)
    : VNRenderSet(plotArea, aggregator)
{
}

ZTwoDimensionDataRender* VNRenderSetFFT::CreateRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool, bool show)
{
    VNPlotArea* pane = GetProductPlotArea();
    // A spectrum is drawn as measured points, whatever the bundle holds.
    auto* renderer
        = new VNMeasurementDataRenderer(dataArea, bundle, pane ? pane->GetDisplayContext() : nullptr, this,
            this, xAxis, yAxis, plotArea, GetRendererAggregator(), 0, show);
    // The flag is set directly, so ActiveChanged() has to follow it to let the renderer react; in
    // the other order it would run while the flag still held its old value.
    renderer->mActive = true;
    renderer->ActiveChanged();
    renderer->SetShowRenderer(true);
    auto* fftPane = dynamic_cast<VNPlotAreaFFT*>(pane);
    auto* fft = dynamic_cast<ZDataBundleFFT*>(bundle);
    // A bundle can reach this method without having passed through CreateBundle(), so it is
    // configured here as well, once the pane has a frequency axis.
    if (fftPane && fft && fftPane->GetIndependentAxis())
        fftPane->ConfigureBundle(fft, fftPane);
    return renderer;
}

ZData::IDataBundle2D* VNRenderSetFFT::CreateBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    ZData::IDataBundle* made = repository->CreateBundleFFT(this);
    auto* bundle = dynamic_cast<ZDataBundleFFT*>(made);
    // The cast fails both for a null result and for a bundle of another type. In the second case
    // the object exists and is handed back to the repository, since the caller gets only null and
    // could not release it.
    if (!bundle) {
        if (made)
            repository->DeleteBundle(made);
        qCWarning(fftRenderSetLog) << "the repository made no FFT bundle";
        return nullptr;
    }
    VNPlotArea* pane = GetProductPlotArea();
    if (auto* fftPane = dynamic_cast<VNPlotAreaFFT*>(pane))
        fftPane->ConfigureBundle(bundle, fftPane);
    if (IPlotAreaOwner* display = pane ? pane->GetOwner() : nullptr) {
        QUuid selection;
        display->GetSelectionSetId(selection);
        bundle->SetSelectionSetId(selection);
    }
    return bundle;
}

void VNRenderSetFFT::RequestMeasurementChange(
    ZLinearAxis*, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    VNPlotArea* pane = GetProductPlotArea();
    if (!pane)
        return;
    // Both names are read before anything is pushed, because the first command changes the
    // measurement and the axis could then report the new name as the old one. The token passed in
    // serves only when there is no dependent axis.
    const QString name = GetDataSourceName(newToken);
    ZLinearAxis* axis = GetDependentAxis();
    const QString current = GetDataSourceName(axis ? axis->GetInputToken() : oldToken);
    ZUndoStack* stack = ZUndoStack::Instance();
    if (stack)
        stack->BeginMacro(pane->ChangeIndependentAxisText().arg(current, name));
    ZUndoStack::PushOn(
        stack, new ZRedoUndoRenderSetDependentMeasurementChange(this, newToken, oldToken, name, false));
    // Pushed second, so that it runs on a render set that already has the new measurement; undo
    // takes the two in reverse.
    auto* relabel = new VNRedoUndoRenderSetDependentMeasurementChangeFFT(this);
    relabel->setText(pane->ChangeIndependentAxisText().arg(current, name));
    ZUndoStack::PushOn(stack, relabel);
    if (stack)
        stack->EndMacro();
}

void VNRenderSetFFT::ReplaceMeasurement(
    ZLinearAxis* axis, const ZDataToken& newToken, const ZDataToken& oldToken)
{
    RequestMeasurementChange(axis, newToken, oldToken);
}

void VNRenderSetFFT::Load(const QDomElement& element)
{
    // A missing child gives a null element, which is passed on as it is.
    ZRenderSet::Load(element.firstChildElement(QStringLiteral("ZRenderSet")));
}

void VNRenderSetFFT::RestoreIndependentAfterChange(ZLinearAxis*, ZPlotArea*, const QList<ZPhysicalQuantity>&)
{
    if (auto* pane = dynamic_cast<VNPlotAreaFFT*>(GetProductPlotArea()))
        pane->FitFrequencyAxisToRate();
}

void VNRenderSetFFT::SetIndependentUnitType(int unitType)
{
    // The base class goes first, so that the selector text is updated after the bundles have their
    // unit. Without an FFT pane, an axis or a selector, the base call is all that happens.
    VNRenderSet::SetIndependentUnitType(unitType);
    auto* pane = dynamic_cast<VNPlotAreaFFT*>(GetProductPlotArea());
    ZLinearAxis* axis = pane ? pane->GetIndependentAxis() : nullptr;
    if (ZDataSelectorGraphicsItem* selector = axis ? axis->GetDataSelector() : nullptr)
        pane->UpdateIndependentAxisUnitDisplay(selector, ZData::UnitType::Enum(unitType));
}
