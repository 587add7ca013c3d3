/*
 * Sets up an invisible, focusable box over a plot's data area for drawing predictions, and works
 * out the grid that predicted x values fall on. The constructor hides the annotation's visible
 * parts and classifies the independent axis; binding a bundle then fetches the sample period and
 * stops the plot's renderers from scrolling. Drawing is switched on and off by ReattachToGraph and
 * DetachFromGraph, and both report through DrawingStateChanged. Snapping converts the period to
 * the axis unit first and leaves x alone when no usable period results. The destructor gives the
 * renderers their scroll settings back, so the plot area has to be still usable for that step.
 */
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPredictionDrawingTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitConversion.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/SamplingRateList.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QKeyEvent>

#include <cmath>
#include <limits>

namespace {

// Falls back to 100 by 100 when there is no plot area or it has no data area yet, because the base
// class needs a size before the constructor body runs.
QSizeF DataAreaSize(ZPlotArea* plotArea)
{
    return plotArea && plotArea->GetDataArea() ? plotArea->GetDataArea()->size() : QSizeF(100, 100);
}

} // namespace

ZPredictionDrawingTool::ZPredictionDrawingTool(
    QGraphicsObject* parent, ZPlotArea* plotArea, const QString& undoText)
    : ZAnnotationToolBase(
        parent, plotArea, DataAreaSize(plotArea), QPointF(100, 200), QPointF(200, 100), nullptr)
    , mUndoText(undoText)
{
    ZAttachableAnnotation* annotation = GetAnnotation();
    ZSmartToolBox* box = annotation->GetBox();
    annotation->mShowAnchor = false;
    annotation->mShowLine = false;
    annotation->GetAnchor()->SetShow(false);
    annotation->GetLine()->SetShow(false);
    // With both alphas at 0 and no border the box draws nothing, yet it stays shown so that it can
    // carry the cursor and receive keys.
    box->mFocusedAlpha = 0;
    box->mNotFocusedAlpha = 0;
    box->mDrawBorder = false;
    annotation->mHideBoxIfAnchorOffScreen = false;

    mPenImage = QPixmap(ZResourceManager::GetImagePath(QStringLiteral("prediction_pen.png")));
    if (mPenImage.isNull())
        qWarning().noquote() << "ZPredictionDrawingTool: no pen image; the cursor shows none";
    // The hot spot is at the left edge and the full picture height, so a picture 32 pixels high
    // gives (0, 32). This cursor lasts until ReattachToGraph replaces it with the centred one.
    mPenCursor = QCursor(mPenImage, 0, mPenImage.height());
    box->setCursor(mPenCursor);

    box->KeyPressed.AddHandler(ZOneArgDelegate(this, &ZPredictionDrawingTool::OnBoxKeyPressed));
    resize(DataAreaSize(plotArea));
    mIndependentKind = ComputeIndependentKind();
}

ZPredictionDrawingTool::~ZPredictionDrawingTool()
{
    // The flag is set only after a pass over the renderers has switched following off, so a tool
    // that never had a usable bundle leaves their settings untouched.
    if (mFollowingSwitchedOff)
        SetRenderersFollowData(true);
    if (ZAttachableAnnotation* annotation = GetAnnotation()) {
        // The delegate must name the same object and method as the one added in the constructor,
        // or the box keeps a handler to a destroyed tool.
        if (ZSmartToolBox* box = annotation->GetBox())
            box->KeyPressed.RemoveHandler(ZOneArgDelegate(this, &ZPredictionDrawingTool::OnBoxKeyPressed));
    }
}

// A missing plot area, an unknown source or unevenly spaced times all end as OtherKind, so
// TimeKind promises a regular time axis. SetPredictionBundle may still lower it when no usable
// period is found.
int ZPredictionDrawingTool::ComputeIndependentKind() const
{
    ZPlotArea* plotArea = GetPlotArea();
    if (!plotArea)
        return OtherKind;
    const ZDataToken token = plotArea->GetIndependentAxisToken();
    // An index axis is settled by its type alone; only time needs the repository lookup below.
    if (token.GetDataSourceType() == SourceTypeCodes::IndexMeasurement)
        return IndexKind;
    if (token.GetDataSourceType() != SourceTypeCodes::TimeMeasurement)
        return OtherKind;
    ZDataRepository* repository = ZDataRepository::Instance();
    ZData::IDataSource* source
        = repository && !token.GetEUID().isNull() ? repository->FindDataSource(token.GetEUID()) : nullptr;
    // The cast yields null for a null source too, so a failed lookup needs no separate check.
    auto* independent = dynamic_cast<ZData::IIndependentMeasurement*>(source);
    return independent && independent->HasEquallySpacedValues() ? TimeKind : OtherKind;
}

QCursor ZPredictionDrawingTool::CentredPenCursor() const
{
    return QCursor(mPenImage, mPenImage.width() / 2, mPenImage.height() / 2);
}

void ZPredictionDrawingTool::ReattachToGraph()
{
    show();
    ZSmartToolBox* box = GetAnnotation()->GetBox();
    box->SetShow(true);
    box->setCursor(CentredPenCursor());
    // Raised last, so that handlers find the tool already shown with its cursor set;
    // DetachFromGraph keeps the same order.
    DrawingStateChanged.Raise(this, true);
}

void ZPredictionDrawingTool::DetachFromGraph()
{
    hide();
    ZSmartToolBox* box = GetAnnotation()->GetBox();
    box->SetShow(false);
    box->setCursor(Qt::OpenHandCursor);
    DrawingStateChanged.Raise(this, false);
}

// Escape ends drawing by the same path as an outside call, so listeners get the false event as
// well. Other keys do nothing here.
void ZPredictionDrawingTool::OnBoxKeyPressed(QKeyEvent* event)
{
    if (event && event->key() == Qt::Key_Escape)
        DetachFromGraph();
}

SamplingRate ZPredictionDrawingTool::QuerySamplingRate(const QUuid& measurementId) const
{
    return ZExperimentControl::Instance()->GetSensorSamplingRate(measurementId);
}

void ZPredictionDrawingTool::SetPredictionBundle(ZData::IDataBundle2D* bundle)
{
    // The pointer is stored even when it is null or the bundle has no dependent source; in those
    // cases the period, the axis kind and the renderers' scrolling stay as they were.
    mPredictionBundle = bundle;
    ZData::IDataSource* dependent = bundle ? bundle->GetInputDataSource(1) : nullptr;
    if (!dependent)
        return;
    mSamplePeriod = QuerySamplingRate(dependent->GetEUID());
    // Points on a time axis are filled in at every period, which is impossible without one, so the
    // tool falls back to the kind that needs no period.
    if (!IsUsablePeriod(mSamplePeriod) && mIndependentKind == TimeKind)
        mIndependentKind = OtherKind;
    SetRenderersFollowData(false);
}

void ZPredictionDrawingTool::SetRenderersFollowData(bool follow)
{
    // A tool going with its plot area finds the renderers gone already.
    ZPlotArea* plotArea = GetPlotArea();
    // Returning here also leaves mFollowingSwitchedOff unchanged, since no renderer was touched.
    if (!plotArea || plotArea->IsDestroying())
        return;
    ZPlotArea::InputDefinitionLists lists;
    plotArea->CollectRendererInputs(lists, false);
    for (const auto& list : lists) {
        for (const ZTwoDimensionDataRendererInputDefinition& input : list) {
            ZTwoDimensionDataRender* renderer = input.GetOwner();
            if (!renderer)
                continue;
            if (follow) {
                renderer->SetAutoScroll(mFollowedBefore.value(renderer->GetUniqueId(), true));
            } else {
                // Only the first sighting is recorded. A renderer with two inputs turns up twice,
                // and a second bundle repeats the whole pass; by then IsAutoScroll is already
                // false, and recording it again would lose an original true.
                if (!mFollowedBefore.contains(renderer->GetUniqueId()))
                    mFollowedBefore.insert(renderer->GetUniqueId(), renderer->IsAutoScroll());
                renderer->SetAutoScroll(false);
            }
        }
    }
    mFollowingSwitchedOff = !follow;
}

bool ZPredictionDrawingTool::IsUsablePeriod(const SamplingRate& period)
{
    constexpr double largest = std::numeric_limits<double>::max();
    // These are marker values rather than real rates, and the last one is what PeriodInAxisUnit
    // returns on failure. They are matched explicitly because the largest double is itself finite
    // and positive and could pass the numeric test below.
    for (const SamplingRate& unusable :
        { SamplingRate(0.0, int(SamplingRate::NoUnit)), SamplingRate(largest, int(SamplingRate::Seconds)),
            SamplingRate(largest, int(SamplingRate::Hertz)) }) {
        if (SamplingRateList::AreEqual(period, unusable))
            return false;
    }
    const double seconds = SamplingRateList::PeriodOf(period);
    return std::isfinite(seconds) && seconds > 0.0;
}

SamplingRate ZPredictionDrawingTool::PeriodInAxisUnit(const SamplingRate& period) const
{
    const SamplingRate noRate(std::numeric_limits<double>::max(), int(SamplingRate::Hertz));
    if (!IsUsablePeriod(period))
        return noRate;
    ZPlotArea* plotArea = GetPlotArea();
    ZLinearAxis* horizontal = plotArea ? plotArea->GetIndependentAxis() : nullptr;
    // Without an axis the unit is 0, which the test below turns into the no-rate value.
    const int axisUnit = horizontal ? horizontal->GetMeasurementKind() : 0;
    const double seconds = SamplingRateList::PeriodOf(period);
    // Seconds need no conversion, so the converter is set up only for other units.
    if (axisUnit == SamplingRate::Seconds)
        return SamplingRate(seconds, int(SamplingRate::Seconds));
    ZUnitConversion conversion;
    conversion.SetSourceUnit(SamplingRate::Seconds);
    if (axisUnit <= 0 || conversion.SetTargetUnit(axisUnit) != ZUnitConversion::Ready) {
        qWarning().noquote() << "ZPredictionDrawingTool: the sample period does not convert to axis unit"
                             << axisUnit << "; points are not put on a grid";
        return noRate;
    }
    // A period is a length on the axis and not a position, so it is converted as a difference.
    const double converted = conversion.ConvertDifference(seconds);
    if (!std::isfinite(converted) || converted <= 0.0)
        return noRate;
    return SamplingRate(converted, axisUnit);
}

double ZPredictionDrawingTool::SnapToSamplePeriod(const SamplingRate& period, double x) const
{
    const SamplingRate inAxisUnit = PeriodInAxisUnit(period);
    // An infinite or NaN x is returned as it came, and the check on the period keeps the division
    // below from meeting zero.
    if (!IsUsablePeriod(inAxisUnit) || !std::isfinite(x))
        return x;
    // Half a period rounds up; floor keeps that rule for negative x too.
    const double p = inAxisUnit.GetValue();
    // With p = 0.5, x = 1.3 gives floor(2.6 + 0.5) = 3 and so 1.5. For x = -0.25 it gives
    // floor(-0.5 + 0.5) = 0, where std::round would go away from zero to -0.5.
    return p * std::floor(x / p + 0.5);
}
