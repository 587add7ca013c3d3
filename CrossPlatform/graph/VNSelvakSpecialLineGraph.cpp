/*
 * A line graph for calibration runs whose curve fit list has a single entry that stays checked.
 * The fit box of the active pane is set to one fixed function with its constant term locked, at
 * construction and again through CurveFitHook. mCurveFitUser is attached to fit boxes in
 * NotifyObserverRemoved and taken off in RendererStateChanged and on destruction. The remaining
 * methods set axis ranges, captions, measurements and adapters, and do nothing where the pane or
 * axis they need is absent.
 */
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotAreaDropTarget.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/core/language/ZResourceManager.h"

#include <cmath>

namespace {
constexpr int EntryPatternText = 18000;
constexpr int FitNameText = 18014;
constexpr int EquationText = 18213;
constexpr int NoVariableText = 18201;
constexpr int QuickCalcKind = 75;
// The polynomial up to the fifth power that the equation text shows.
constexpr int CalibrationFitFunction = 6;

// A null pane gives a null axis, so callers need to test just the result.
ZLinearAxis* AxisOf(VNPlotArea* plotArea, bool vertical)
{
    if (!plotArea)
        return nullptr;
    return vertical ? plotArea->GetPrimaryDependentAxis() : plotArea->GetIndependentAxis();
}
} // namespace

VNSelvakSpecialLineGraph::VNSelvakSpecialLineGraph(QGraphicsItem* parent)
    : VNLineGraph(parent)
{
    BuildSingleCurveFitList();
    SetEnabledFlag(PropInsertVerticalAxis, false);
    SetEnabledFlag(PropInsertXSynchronizedGraphArea, false);
    SetEnabledFlag(PropCreatePredictionTool, false);
    // Does nothing while the pane has no renderer with a fit box; CurveFitHook(false) repeats the
    // setup later.
    ConfigureCurveFitBox();
    // This graph lists and shows calibration runs and nothing else.
    mTrialMode = true;
    for (VNPlotArea* plotArea : GetPlotAreas()) {
        for (ZRenderSet* renderSet : plotArea->GetRenderSets())
            renderSet->SetCalibrationRunsOnly(true);
    }
}

VNSelvakSpecialLineGraph::~VNSelvakSpecialLineGraph()
{
    // The base class destructor runs after this body, so the panes and renderers can still be
    // reached here.
    DetachCurveFitUser();
}

// Covers each renderer of the active pane. mCurveFitUser itself is kept, so NotifyObserverRemoved
// can attach it again.
void VNSelvakSpecialLineGraph::DetachCurveFitUser()
{
    VNPlotArea* plotArea = ActivePlotArea();
    if (!mCurveFitUser || !plotArea)
        return;
    for (ZRenderSet* renderSet : plotArea->GetRenderSets()) {
        for (ZTwoDimensionDataRender* renderer : renderSet->GetRenderers()) {
            if (ZCurveFitDisplayItem* box = renderer->GetLastChildItem())
                box->RemoveFitListener(mCurveFitUser);
        }
    }
}

void VNSelvakSpecialLineGraph::RendererStateChanged(ZPlotArea*, ZTwoDimensionDataRender* renderer)
{
    ZCurveFitDisplayItem* box = renderer ? renderer->GetLastChildItem() : nullptr;
    if (box && mCurveFitUser)
        box->RemoveFitListener(mCurveFitUser);
}

// Whatever the name suggests, a true flag with a fit box attaches the listener here. The listener
// is also told of the box at once, so it need not wait for the next change to learn the current
// fit. Other objects, and a null one, get the base handling alone.
void VNSelvakSpecialLineGraph::NotifyObserverRemoved(QObject* object, bool flag)
{
    VNLineGraph::NotifyObserverRemoved(object, flag);
    auto* box = dynamic_cast<ICurveFitControls*>(object);
    if (!mCurveFitUser || !flag || !box)
        return;
    box->AddFitListener(mCurveFitUser);
    mCurveFitUser->CurveFitChanged(box);
    box->Refresh();
}

QObject* VNSelvakSpecialLineGraph::Create()
{
    return new VNSelvakSpecialLineGraph(nullptr);
}

void VNSelvakSpecialLineGraph::BuildSingleCurveFitList()
{
    ZCheckListWithStateType& list = EditableCurveFitList();
    list.mNames.clear();
    list.mChecks.clear();
    list.mState = true;
    QString variable = CurveFitVariableName();
    if (variable.isEmpty())
        variable = ZResourceManager::GetString(NoVariableText);
    const QString equation
        = ZResourceManager::GetString(EquationText).replace(QStringLiteral("%1"), variable);
    // The second arg call also scans the text put in by the first, so the fit name must hold no
    // place marker of its own.
    list.mNames << ZResourceManager::GetString(EntryPatternText)
                       .arg(ZResourceManager::GetString(FitNameText), 0, QLatin1Char(' '))
                       .arg(equation, 0, QLatin1Char(' '));
    list.mChecks[0] = true;
}

QString VNSelvakSpecialLineGraph::GetMetaData(const QString& propertyName)
{
    // The constructor's settings are repeated before each query, so that the base class answers
    // with these three features switched off.
    SetEnabledFlag(PropInsertVerticalAxis, false);
    SetEnabledFlag(PropInsertXSynchronizedGraphArea, false);
    SetEnabledFlag(PropCreatePredictionTool, false);
    return VNLineGraph::GetMetaData(propertyName);
}

// The requested state is ignored: the single entry is checked again whatever was asked, and other
// indexes have no effect.
void VNSelvakSpecialLineGraph::SetCurveFitChecked(int index, bool)
{
    if (index == SingleFitEntry)
        EditableCurveFitList().mChecks[0] = true;
}

void VNSelvakSpecialLineGraph::CurveFitHook(bool flag)
{
    if (!flag)
        ConfigureCurveFitBox();
}

// The box of the last renderer in the first render set of the active pane; boxes of other
// renderers are not reached. Null when the pane, the render set, the renderer or its box is
// missing.
ICurveFitControls* VNSelvakSpecialLineGraph::ActiveCurveFitBox() const
{
    VNPlotArea* plotArea = ActivePlotArea();
    if (!plotArea || plotArea->GetRenderSets().isEmpty())
        return nullptr;
    const QList<ZTwoDimensionDataRender*>& renderers = plotArea->GetRenderSets().first()->GetRenderers();
    if (renderers.isEmpty())
        return nullptr;
    return renderers.last()->GetLastChildItem();
}

void VNSelvakSpecialLineGraph::ConfigureCurveFitBox()
{
    ICurveFitControls* box = ActiveCurveFitBox();
    if (!box)
        return;
    // A calibration curve runs through the origin: the constant term is held at zero.
    box->SelectFitFunction(CalibrationFitFunction);
    // Value and lock are set before StartFit, so the fit started here already holds parameter 0.
    box->SetParameterInitialValue(0, 0.0);
    box->SetParameterLocked(0, true);
    box->StartFit();
}

// Takes a range given in a unit and sets it in the axis's own. If one source unit equals 1000 axis
// units, 0 to 5 becomes 0 to 5000. When no conversion can be computed, the axis keeps its range.
void VNSelvakSpecialLineGraph::SetAxisRangeInUnit(bool vertical, double minimum, double maximum, int unit)
{
    ZLinearAxis* axis = AxisOf(ActivePlotArea(), vertical);
    if (!axis)
        return;
    const int axisUnit = axis->GetMeasurementKind();
    if (axisUnit == unit) {
        axis->SetRange(minimum, maximum);
        return;
    }
    ZUnitConversion conversion;
    conversion.SetSourceUnit(unit);
    conversion.SetTargetUnit(axisUnit);
    if (conversion.ComputeFactors() != ZUnitConversion::Ready)
        return;
    double converted[2] = { minimum, maximum };
    for (double& end : converted) {
        ZDataValue value = ZDataValue::MakeSet(end);
        conversion.Convert(value);
        // An end that could not be converted becomes NaN, so that SetRange turns down the pair
        // rather than taking one good end with one bad one.
        end = value.IsSet() ? value.GetValue() : std::nan("");
    }
    // Refused when an end is not finite.
    axis->SetRange(converted[0], converted[1]);
}

void VNSelvakSpecialLineGraph::SetAxisCaption(
    bool vertical, const QString& name, bool showName, bool hideUnit, const QString& legendText)
{
    VNPlotArea* plotArea = ActivePlotArea();
    ZLinearAxis* axis = AxisOf(plotArea, vertical);
    if (!axis)
        return;
    axis->SetCustomName(name);
    axis->SetShowCustomName(showName);
    if (ZDataSelectorGraphicsItem* selector = axis->GetDataSelector())
        selector->SetShowUnits(!hideUnit);
    // The legend header belongs to the vertical axis, and an empty text leaves it as it is. The
    // pane is not null here, because AxisOf found an axis on it.
    if (vertical && !legendText.isEmpty()) {
        if (VNDataLegend* legend = plotArea->GetLegend())
            legend->SetHeaderText(0, legendText);
    }
}

void VNSelvakSpecialLineGraph::DisableAxisSelectors()
{
    VNPlotArea* plotArea = ActivePlotArea();
    for (bool vertical : { false, true }) {
        ZLinearAxis* axis = AxisOf(plotArea, vertical);
        if (ZDataSelectorGraphicsItem* selector = axis ? axis->GetDataSelector() : nullptr)
            selector->setEnabled(false);
    }
}

// Works on the first pane, not the active one. The vertical token is dropped first; the render set
// is then looked up through the left axis, so the horizontal token goes to the set standing on
// that axis after the drop.
void VNSelvakSpecialLineGraph::SetDataTokens(const ZDataToken& horizontal, const ZDataToken& vertical)
{
    if (GetPlotAreas().isEmpty())
        return;
    VNPlotArea* plotArea = GetPlotAreas().first();
    // As a drop of the token on the axis would change the axis's measurement.
    ZPlotAreaDropTarget target;
    target.mUsage = ZAxisUsage(plotArea, ZAxisUsage::LeftRole, 0);
    target.mArea = QRectF();
    target.mDistance = -1.0;
    target.mAction = ZPlotAreaDropTarget::ChangeAxisMeasurement;
    plotArea->DropMeasurement(vertical, target);
    ZLinearAxis* axis = plotArea->GetAxis(ZAxisUsage::LeftRole, 0);
    if (ZRenderSet* renderSet = axis ? plotArea->FindRenderSetOfAxis(axis) : nullptr)
        renderSet->SetIndependentToken(horizontal, true);
}

// A zero leaves its setting alone. The reach differs: a goes to all plot areas, provided the
// active pane has an independent axis, while b goes to the first render set of the active pane.
void VNSelvakSpecialLineGraph::ApplyAdapterSettings(int32_t a, int32_t b)
{
    VNPlotArea* plotArea = ActivePlotArea();
    if (!plotArea)
        return;
    const auto request = [](int32_t value) {
        return ZAdapterToken(
            ZAdapterToken::KindSet, ZAdapterToken::CategoryQuickCalc, QuickCalcKind, value, 0.0, QVariant());
    };
    if (a != 0 && plotArea->GetIndependentAxis())
        ApplyToAllPlotAreas(request(a));
    if (b != 0 && !plotArea->GetRenderSets().isEmpty())
        plotArea->GetRenderSets().first()->SetAdapter(request(b));
}
