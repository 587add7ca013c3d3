/*
 * Keeps the histograms of one pane in step: they share a bin width, a bin mode and a value range,
 * and their bars are laid out together as side by side, overlaid or stacked. New data arrives
 * through OnBundleDataChanged(), which may choose a new bin width, then counts the bins, lays out
 * the bars and renews labels and separators. CountBins() has to run before a layout, because it
 * sets the bin count, the visible series count and the axis slots that the layouts read. Bundles
 * must have recomputed their bins before that count. While a document loads, the ranges are not
 * synchronized.
 */
#include "CrossPlatform/graph/VNRenderSetHistogram.h"

#include "CrossPlatform/graph/VNPlotAreaHistogram.h"
#include "CrossPlatform/graph/VNRedoUndoHistogramRenderSetStatisticsChange.h"
#include "CrossPlatform/scope/VNHistogramAxis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRendererHistogram.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomElement>
#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
Q_LOGGING_CATEGORY(histogramRenderSetLog, "velmarin.graph.histogram")

constexpr const char* HistogramRenderSetElement = "ZRenderSet";

// One statistic of the bundle's record; NaN when it is missing or unset.
// Entries of the measured values' statistics (input 0), or of the counts' (input 1: entry 1 is the
// highest bar).
double HistogramStatisticOf(ZData::IDataBundleHistogram* bundle, int entry, int input = 0)
{
    // NaN is a convenient answer for the callers here: it fails every greater-than comparison and
    // std::isfinite(), so a missing statistic drops out without a test of its own.
    const ZStatisticsRecord record = bundle->GetInputStatistics(input);
    if (entry >= record.mStatistics.size() || !record.mStatistics.at(entry).IsSet())
        return std::nan("");
    return record.mStatistics.at(entry).GetValue();
}
}

VNRenderSetHistogram::VNRenderSetHistogram(
    VNPlotArea* pane, ITwoDimensionDataRenderAggregatorOwner* aggregator)
    : VNRenderSet(pane, aggregator)
{
    // The pane may be null or have another kind of axis; the label style then keeps its default.
    if (auto* axis = pane ? qobject_cast<VNHistogramAxis*>(pane->GetIndependentAxis()) : nullptr)
        mLabelStyle = axis->GetLabelStyle();
    mLabelDecimals = ComputeLabelDecimals(mBinWidth);
}

VNRenderSetHistogram::~VNRenderSetHistogram() = default;

// Gives all series, hidden ones too, the same width. A refused width changes nothing and returns
// false. With recompute false the bundles are not told here to rebin, though SynchronizeRanges()
// may still do so for those whose range moves.
bool VNRenderSetHistogram::SetBinWidth(double width, bool recompute)
{
    if (!std::isfinite(width) || width <= 0.0) {
        qCWarning(histogramRenderSetLog) << "bin width" << width << "refused; it stays" << mBinWidth;
        return false;
    }
    // Bin edges move with the width, so the old start no longer counts as a bound. The test has to
    // precede the assignment below.
    if (width != mBinWidth)
        mRangeStartKnown = false;
    mBinWidth = width;
    mLabelDecimals = ComputeLabelDecimals(width);
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer)) {
            bundle->SetBinWidth(width);
            if (recompute)
                bundle->UpdateBins();
        }
    }
    // A second loop, so that each layout is refreshed after all bundles have the new width.
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (auto* histogram = dynamic_cast<VNTwoDimensionDataRenderHistogram*>(renderer))
            histogram->RefreshStatisticsLayout();
    }
    // Works out each bundle's end from its row count and bin width, so it has to follow the loop
    // that sets them.
    SynchronizeRanges(nullptr);
    if (VNHistogramAxis* axis = GetHistogramAxis()) {
        axis->NotifyCustomers(2, true);
        axis->NotifyCustomers(0, true);
    }
    return true;
}

double VNRenderSetHistogram::ClampLoadedBinWidth(double width, double rangeStart, double rangeEnd)
{
    // The range may be given in either order. An empty or non-finite one counts as 1 wide, which
    // keeps the smallest width above zero.
    double span = std::fabs(rangeEnd - rangeStart);
    if (!std::isfinite(span) || span <= 0.0)
        span = 1.0;
    // The narrowest width that still covers the range with MaximumBinCount bins; a narrower one is
    // raised to it.
    const double smallest = span / MaximumBinCount;
    if (std::isfinite(width) && width >= smallest)
        return width;
    // A width that is no width falls back to 1, unless the range holds too many bins of 1.
    const double clamped = std::isfinite(width) && width > 0.0 ? smallest : std::max(1.0, smallest);
    qCWarning(histogramRenderSetLog) << "a loaded bin width of" << width << "becomes" << clamped;
    return clamped;
}

// Counts the decimals needed to write the bin width, by shifting the fraction left until nothing
// is left of it. 0.25 becomes 2.5, then 25, and gives 2; 2.5 gives 1; a whole number such as 1
// gives 0.
int VNRenderSetHistogram::ComputeLabelDecimals(double width)
{
    const double p = 1e10;
    const double pw = p * width;
    // Adds half of the tenth decimal, away from zero, so that a fraction stored slightly too low,
    // such as 0.2999..., does not cost extra digits.
    const double r = (pw + (pw > 0.0 ? 0.5 : -0.5)) / p;
    double f = r - std::floor(r);
    double epsilon = 1.0 / p;
    int n = 0;
    // The tolerance grows tenfold with the value, so the half unit added above stays below it.
    // After ten digits it has reached about 1, which no fraction exceeds, and the count limit
    // backs this up.
    while (f - std::floor(f) > epsilon && f > epsilon && n <= 10) {
        ++n;
        f *= 10.0;
        epsilon *= 10.0;
    }
    return n;
}

// Hands the mode to the bundles without laying out the bars again; CountBins() must follow, as it
// also prepares the stack offsets or the side-by-side positions.
void VNRenderSetHistogram::SetBinModeStyle(int style)
{
    mBinModeStyle = style;
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer))
            bundle->SetBinMode(style);
    }
}

// Stores and hands on the start without calling UpdateBins() and without marking it as known.
// CreateBundle() passes a start to a new bundle only once it is known.
void VNRenderSetHistogram::SetRangeStart(double value)
{
    mRangeStart = value;
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer))
            bundle->SetMinimumBinValue(value);
    }
}

void VNRenderSetHistogram::SetRangeEnd(double value)
{
    mRangeEnd = value;
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer))
            bundle->SetMaximumBinValue(value);
    }
}

// The members change at once, whichever way is taken, and later renderers start from them. With a
// pane and an undo stack the existing renderers are left to the commands, one for each histogram,
// grouped in a macro so that a single undo reverts them all.
void VNRenderSetHistogram::SetStatistics(
    bool show, bool mostProbable, bool mean, bool rms, bool standardDeviation, bool totalCount)
{
    mShowStatistics = show;
    mMostProbable = mostProbable;
    mMean = mean;
    mRms = rms;
    mStandardDeviation = standardDeviation;
    mTotalCount = totalCount;
    VNPlotArea* pane = GetProductPlotArea();
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!pane || !stack) {
        // Nothing to record the step on: the switches apply at once.
        PushStatisticsToRenderers();
        return;
    }
    stack->BeginMacro(pane->UpdateSelectedStatisticsText());
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (auto* histogram = dynamic_cast<VNTwoDimensionDataRenderHistogram*>(renderer))
            stack->Push(new VNRedoUndoHistogramRenderSetStatisticsChange(
                histogram, show, mostProbable, mean, rms, standardDeviation, totalCount));
    }
    stack->EndMacro();
}

void VNRenderSetHistogram::PushStatisticsToRenderers()
{
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (auto* histogram = dynamic_cast<VNTwoDimensionDataRenderHistogram*>(renderer))
            histogram->SetStatisticsOptions(
                mShowStatistics, mMostProbable, mMean, mRms, mStandardDeviation, mTotalCount);
    }
}

ZData::IDataBundleHistogram* VNRenderSetHistogram::HistogramBundleOf(const ZTwoDimensionDataRender* renderer)
{
    return renderer ? dynamic_cast<ZData::IDataBundleHistogram*>(renderer->GetBundle()) : nullptr;
}

// Keeps the order of GetRenderers(). That order decides which slice a series gets side by side and
// which one lies lower in a stack.
QList<VNTwoDimensionDataRenderHistogram*> VNRenderSetHistogram::VisibleRenderers() const
{
    QList<VNTwoDimensionDataRenderHistogram*> visible;
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        auto* histogram = dynamic_cast<VNTwoDimensionDataRenderHistogram*>(renderer);
        if (histogram && histogram->mShowRenderer)
            visible.append(histogram);
    }
    return visible;
}

// The first renderer that has an independent axis decides, hidden or not; if that axis is no
// histogram axis the result is null. It is also null with no renderers at all, where the pane
// itself has to be asked.
VNHistogramAxis* VNRenderSetHistogram::GetHistogramAxis() const
{
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (ZLinearAxis* axis = renderer->GetIndependentAxis())
            return qobject_cast<VNHistogramAxis*>(axis);
    }
    return nullptr;
}

VNTwoDimensionDataRenderHistogram* VNRenderSetHistogram::GetFirstRenderer() const
{
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers()) {
        if (renderer->GetBundle())
            return renderer;
    }
    return nullptr;
}

// Skips series with fewer rows than the current bin count, so the bundle returned can be indexed
// over all bins. The answer depends on the latest count and can be null even when bundles exist.
ZData::IDataBundleHistogram* VNRenderSetHistogram::GetFirstBundle() const
{
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers()) {
        ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
        if (bundle && bundle->GetNumberOfRows() >= mBinCount)
            return bundle;
    }
    return nullptr;
}

// Counts the bins of the visible series, scales the axes, prepares the bundles for the bin mode
// and lays out the bars. The longest series sets the number of bins, capped at MaximumBinCount.
// The first argument has no effect.
void VNRenderSetHistogram::CountBins(bool, bool rescaleCounts)
{
    mBinCount = 0;
    mVisibleRendererCount = 0;
    int maximum = 0;
    VNHistogramAxis* axis = GetHistogramAxis();
    ZLinearAxis* countAxis = GetDependentAxis();
    const QList<VNTwoDimensionDataRenderHistogram*> visible = VisibleRenderers();
    // The counters are already zero here, so without axes later layouts find no bins to draw.
    if (!axis || !countAxis)
        return;
    for (VNTwoDimensionDataRenderHistogram* renderer : visible) {
        renderer->ClearBinRectangles();
        ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
        if (bundle)
            mBinCount = std::max(mBinCount, std::min(bundle->GetNumberOfRows(), int(MaximumBinCount)));
        ++mVisibleRendererCount;
        if (rescaleCounts && bundle) {
            // The highest bar is the maximum of the counts' column; the values' column has none.
            const double largest = HistogramStatisticOf(bundle, ZDataStatistics::Maximum, 1);
            // An empty record carries the lowest double; only a count that fits an int takes part.
            if (largest > maximum && largest < double(std::numeric_limits<int>::max()))
                maximum = int(largest);
        }
    }
    // Slots and count range are set before any layout, since the bars take their horizontal place
    // from the slots and their height from the count axis.
    axis->SetSlotCount(mBinCount);
    if (rescaleCounts && mVisibleRendererCount > 0)
        countAxis->ScrollToIncludeRange(0.0, maximum);
    if (mBinCount == 0)
        return;
    if (mBinModeStyle == Stacked) {
        mStackedTotal = 0.0;
        // Holds the top of the stack for each bin, starting at zero. Each series receives it as
        // its offsets and then replaces it with its own tops for the next one.
        QVector<ZDataValue> running(mBinCount, ZDataValue::MakeSet(0.0));
        int handled = 0;
        for (VNTwoDimensionDataRenderHistogram* renderer : visible) {
            ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
            if (!bundle)
                continue;
            bundle->SetStackOffsets(running);
            int count = mBinCount;
            QVector<ZDataValue> x;
            QVector<ZDataValue> tops;
            // Tops are taken over only when they cover every bin; otherwise the next series builds
            // on the previous ones, and its offsets keep the expected length.
            if (bundle->GetStackedTops(0, count, x, tops) == ZData::NoError && tops.size() == mBinCount)
                running = tops;
            ++handled;
            bundle->SetTopOfStack(handled == mVisibleRendererCount);
            const double total = HistogramStatisticOf(bundle, ZDataStatistics::Count);
            if (std::isfinite(total))
                mStackedTotal += total;
        }
        // Follows the whole loop, because each bundle is given the total count of the complete
        // stack during the layout.
        LayoutStacked();
    } else if (mBinModeStyle != SideBySide) {
        LayoutOverlay();
    } else if (mVisibleRendererCount > 0) {
        int position = 0;
        for (VNTwoDimensionDataRenderHistogram* renderer : visible) {
            if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer))
                bundle->SetSideBySidePosition(mVisibleRendererCount, position);
            // The position advances for a series without a bundle too, as the slice does in
            // LayoutSideBySide(), so both agree on where a series stands.
            ++position;
        }
        LayoutSideBySide();
    }
    for (VNTwoDimensionDataRenderHistogram* renderer : visible) {
        renderer->NotifyBinsLaidOut();
        renderer->update();
    }
}

// Places the bars again from the last count, for instance when only pixels have moved; the bundles
// are not counted anew. The old rectangles are cleared first because AddBar() adds to what a
// renderer already holds.
void VNRenderSetHistogram::LayoutBars()
{
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers())
        renderer->ClearBinRectangles();
    if (mBinModeStyle == SideBySide)
        LayoutSideBySide();
    else if (mBinModeStyle == Stacked)
        LayoutStacked();
    else
        LayoutOverlay();
    ReanchorLabels();
    RefreshSeparators();
}

// Relabels after the count, since labels and separators belong to the bars just laid out.
void VNRenderSetHistogram::Recount(bool first, bool rescaleCounts)
{
    CountBins(first, rescaleCounts);
    Relabel();
    RefreshSeparators();
}

void VNRenderSetHistogram::RecomputeBundles()
{
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer))
            bundle->UpdateBins();
    }
}

double VNRenderSetHistogram::CountPixel(double value) const
{
    ZLinearAxis* countAxis = GetDependentAxis();
    return countAxis ? countAxis->ValueToPixel(value) : 0.0;
}

// False means that the bin could not be read, and y is then left alone. An unset count is a
// successful read that yields NaN.
bool VNRenderSetHistogram::ReadBin(VNTwoDimensionDataRenderHistogram* renderer, int bin, double& y) const
{
    ZData::IDataBundle2D* bundle = renderer->GetBundle();
    if (!bundle)
        return false;
    ZDataValue x;
    ZDataValue value;
    if (bundle->GetRawDataAtIndex2D(bin, x, value) != ZData::NoError)
        return false;
    y = value.IsSet() ? value.GetValue() : std::nan("");
    return true;
}

// A refused rectangle ends the whole layout: the caller returns at once, and the lowered bin count
// holds for later layouts until CountBins() sets it again.
bool VNRenderSetHistogram::AddBar(VNTwoDimensionDataRenderHistogram* renderer, const QRectF& bar, int bin)
{
    if (!renderer->AddPixelLocationRectangleToRenderedVectors(bar)) {
        mBinCount = bin > 0 ? bin - 1 : bin;
        return false;
    }
    return true;
}

void VNRenderSetHistogram::LayoutSideBySide()
{
    VNHistogramAxis* axis = GetHistogramAxis();
    const QList<VNTwoDimensionDataRenderHistogram*> visible = VisibleRenderers();
    // At least 1, so that the slice width is not a division by zero.
    const int count = std::max(1, mVisibleRendererCount);
    const double zero = CountPixel(0.0);
    for (int bin = 0; bin < mBinCount; ++bin) {
        // The series share the bar of the bin in equal slices.
        const QRectF slot = axis ? axis->GetBinRect(bin) : QRectF();
        const double slice = slot.width() / count;
        double shift = 0.0;
        for (VNTwoDimensionDataRenderHistogram* renderer : visible) {
            double y = 0.0;
            if (ReadBin(renderer, bin, y)) {
                const QRectF bar(
                    QPointF(slot.left() + shift, CountPixel(y)), QPointF(slot.left() + shift + slice, zero));
                if (!AddBar(renderer, bar, bin))
                    return;
            }
            // Moves on even when the bin could not be read, so each series keeps its place. With a
            // slot 30 wide and three series, the slices start at 0, 10 and 20 whether or not the
            // second has a value.
            shift += slice;
        }
    }
}

void VNRenderSetHistogram::LayoutOverlay()
{
    VNHistogramAxis* axis = GetHistogramAxis();
    const QList<VNTwoDimensionDataRenderHistogram*> visible = VisibleRenderers();
    const double zero = CountPixel(0.0);
    for (int bin = mBinCount; bin >= 0; --bin) {
        const QRectF slot = axis ? axis->GetBinRect(bin) : QRectF();
        for (VNTwoDimensionDataRenderHistogram* renderer : visible) {
            double y = 0.0;
            // The loop starts one past the last bin; this test keeps that round from reading or
            // drawing.
            if (bin < mBinCount && ReadBin(renderer, bin, y)) {
                const QRectF bar(QPointF(slot.left(), CountPixel(y)), QPointF(slot.right(), zero));
                if (!AddBar(renderer, bar, bin))
                    return;
            }
        }
    }
}

// The values read here are already stacked tops, so a bar spans from the top below it to its own.
// Counts of 3 and 4 are read as 3 and 7 and give bars from 0 to 3 and from 3 to 7. This relies on
// the offsets that CountBins() handed out.
void VNRenderSetHistogram::LayoutStacked()
{
    VNHistogramAxis* axis = GetHistogramAxis();
    const QList<VNTwoDimensionDataRenderHistogram*> visible = VisibleRenderers();
    for (int bin = 0; bin < mBinCount; ++bin) {
        const QRectF slot = axis ? axis->GetBinRect(bin) : QRectF();
        double previous = 0.0;
        for (VNTwoDimensionDataRenderHistogram* renderer : visible) {
            ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
            if (!bundle)
                continue;
            bundle->SetStackTotalCount(mStackedTotal);
            double y = 0.0;
            if (ReadBin(renderer, bin, y) && y != 0.0) {
                const QRectF bar(
                    QPointF(slot.left(), CountPixel(y)), QPointF(slot.right(), CountPixel(previous)));
                if (!AddBar(renderer, bar, bin))
                    return;
                previous = y;
            }
        }
    }
}

// Gives all visible histograms with data the union of their ranges and returns whether a bundle
// changed. Ten bins of width 1 from 0 and ten from 5 cover 0 to 10 and 5 to 15, so both get 0 to
// 15. The bundle passed as except takes no part, which lets a series that is being hidden drop
// out.
bool VNRenderSetHistogram::SynchronizeRanges(ZData::IDataBundleHistogram* except)
{
    if (mLoading || !mSynchronizeRanges)
        return false;
    QList<ZData::IDataBundleHistogram*> taking;
    double start = 0.0;
    double end = 0.0;
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers()) {
        ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
        // A bundle without rows or without a lowest edge would pull the union towards a
        // meaningless value.
        if (!bundle || bundle == except || bundle->GetNumberOfRows() <= 0 || !bundle->HasDataLowestEdge())
            continue;
        const double bundleStart = bundle->GetDataLowestEdge();
        const double bundleEnd = bundleStart + bundle->GetNumberOfRows() * bundle->GetBinWidth();
        if (taking.isEmpty()) {
            start = bundleStart;
            end = bundleEnd;
        } else {
            start = std::min(start, bundleStart);
            end = std::max(end, bundleEnd);
        }
        taking.append(bundle);
    }
    // With nothing to align, the axis goes back to its plain scale. It is taken from the pane
    // because GetHistogramAxis() finds none when there are no renderers.
    if (taking.isEmpty()) {
        if (VNPlotArea* pane = GetProductPlotArea()) {
            if (auto* axis = qobject_cast<VNHistogramAxis*>(pane->GetIndependentAxis())) {
                axis->SetScale(1.0);
                axis->SetOffset(axis->GetBarGap());
            }
        }
        return false;
    }
    mRangeStart = start;
    mRangeEnd = end;
    bool changed = false;
    // The union is complete before the first bundle is altered, since rebinning could move the
    // edges it is built from. Bundles that already have both limits are not recomputed.
    for (ZData::IDataBundleHistogram* bundle : qAsConst(taking)) {
        if (bundle->GetMinimumBinValue() != start) {
            bundle->SetMinimumBinValue(start);
            bundle->UpdateBins();
            changed = true;
        }
        if (bundle->GetMaximumBinValue() != end) {
            bundle->SetMaximumBinValue(end);
            bundle->UpdateBins();
            changed = true;
        }
    }
    return changed;
}

double VNRenderSetHistogram::AutomaticBinWidth(double spread)
{
    if (!std::isfinite(spread) || !(spread > 0.0))
        return 0.0;
    const double rough = spread / AutomaticBins;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : { 1.0, 2.0, 5.0 }) {
        if (step * power >= rough)
            return step * power;
    }
    return 10.0 * power;
}

// Chooses a new width only when the longest visible series has too few or too many bins. Inside
// those limits the present width stays, so the bars do not change width with every small change of
// the data.
void VNRenderSetHistogram::FitBinWidthToData()
{
    double low = 0.0;
    double high = 0.0;
    bool any = false;
    int bins = 0;
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers()) {
        ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
        if (!bundle || !bundle->HasDataLowestEdge() || bundle->GetNumberOfRows() < 1)
            continue;
        // The smallest value lies in the lowest bin: its middle is within half a bin of it.
        const double lowest = bundle->GetDataLowestEdge() + bundle->GetBinWidth() / 2;
        const double highest = bundle->GetDataMaximum();
        low = any ? std::min(low, lowest) : lowest;
        high = any ? std::max(high, highest) : highest;
        bins = std::max(bins, bundle->GetNumberOfRows());
        any = true;
    }
    if (!any || (bins >= FewestAutomaticBins && bins <= MostAutomaticBins))
        return;
    const double width = AutomaticBinWidth(high - low);
    // Leaves out both the zero of a spread that gives no width and a width already in use, which
    // would cause a needless rebinning.
    if (width > 0.0 && width != mBinWidth) {
        qCDebug(histogramRenderSetLog)
            << "bin width" << width << "for values from about" << low << "to" << high;
        SetBinWidth(width, true);
        if (auto* pane = dynamic_cast<VNPlotAreaHistogram*>(GetProductPlotArea()))
            pane->FollowBinWidth(width);
    }
}

void VNRenderSetHistogram::OnBundleDataChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs&)
{
    // Comes before the count, because a new width changes the number of rows that CountBins()
    // reads.
    if (mAutomaticBinWidth)
        FitBinWidthToData();
    CountBins(true, true);
    Relabel();
    RefreshSeparators();
}

void VNRenderSetHistogram::RefreshSeparators()
{
    if (auto* pane = dynamic_cast<VNPlotAreaHistogram*>(GetProductPlotArea()))
        pane->ComputeVerticalBinGridlines();
}

void VNRenderSetHistogram::OnBundleStartChanged(ZData::IDataBundle&, double&)
{
    bool taken = false;
    double start = 0.0;
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers()) {
        ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
        if (!bundle || !bundle->HasDataLowestEdge())
            continue;
        if (!taken || start > bundle->GetMinimumBinValue())
            start = bundle->GetDataLowestEdge();
        taken = true;
    }
    // Once known, the start only moves down here: with 0 known, 2 is ignored and -3 is taken.
    // SetBinWidth() and CreateRendererForRun() can clear the flag, after which the next start is
    // accepted whatever it is.
    if (!taken || (mRangeStartKnown && start >= mRangeStart))
        return;
    mRangeStartKnown = true;
    mRangeStart = start;
    SetRangeStartFromBundles();
}

void VNRenderSetHistogram::OnBundleEndChanged(ZData::IDataBundle&, double&)
{
    bool taken = false;
    double end = 0.0;
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers()) {
        ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer);
        if (!bundle || !bundle->HasMaximumBinValue())
            continue;
        end = taken ? std::min(end, bundle->GetMaximumBinValue()) : bundle->GetMaximumBinValue();
        taken = true;
    }
    // The mirror of the start: a known end only moves up, so 10 stays when 8 arrives and gives way
    // to 12.
    if (!taken || (mRangeEndKnown && end <= mRangeEnd))
        return;
    mRangeEndKnown = true;
    mRangeEnd = end;
    SetRangeEndFromBundles();
}

void VNRenderSetHistogram::SetRangeStartFromBundles()
{
    for (VNTwoDimensionDataRenderHistogram* renderer : VisibleRenderers()) {
        if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer)) {
            bundle->SetMinimumBinValue(mRangeStart);
            bundle->UpdateBins();
        }
    }
    // The bins are recomputed in every bundle before this count, so it sees the rows of the new
    // range.
    CountBins(true, true);
    Relabel();
    RefreshSeparators();
}

void VNRenderSetHistogram::SetRangeEndFromBundles()
{
    for (ZTwoDimensionDataRender* renderer : GetRenderers()) {
        if (ZData::IDataBundleHistogram* bundle = HistogramBundleOf(renderer)) {
            bundle->SetMaximumBinValue(mRangeEnd);
            bundle->UpdateBins();
        }
    }
    CountBins(true, true);
    Relabel();
    RefreshSeparators();
}

void VNRenderSetHistogram::Subscribe(ZData::IDataBundleHistogram* bundle)
{
    // Both CreateBundle() and CreateRenderer() subscribe, so a bundle often comes by twice. A
    // second handler would repeat the count and layout for each change of data.
    if (!bundle || mSubscribed.contains(bundle))
        return;
    mSubscribed.append(bundle);
    bundle->BundleDataChanged.AddHandler(ZTwoArgDelegate(this, &VNRenderSetHistogram::OnBundleDataChanged));
}

void VNRenderSetHistogram::Load(const QDomElement& element)
{
    // Set during the load so that SynchronizeRanges() leaves the loaded ranges alone and the
    // visibility handler does not reset the axis for each series.
    mLoading = true;
    ZRenderSet::Load(element.firstChildElement(HistogramRenderSetElement));
    mLoading = false;
}

ZData::IDataBundle2D* VNRenderSetHistogram::CreateBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository)
        return nullptr;
    ZData::IDataBundle* made = repository->CreateBundleHistogram(this);
    auto* bundle = dynamic_cast<ZData::IDataBundleHistogram*>(made);
    if (made && !bundle) {
        repository->DeleteBundle(made);
        return nullptr;
    }
    if (!bundle)
        return nullptr;
    bundle->SetBinWidth(mBinWidth);
    bundle->SetBinMode(mBinModeStyle);
    // Only a known limit is handed on; otherwise the bundle keeps its own.
    if (mRangeStartKnown)
        bundle->SetMinimumBinValue(mRangeStart);
    if (mRangeEndKnown)
        bundle->SetMaximumBinValue(mRangeEnd);
    bundle->SetNormalization(mNormalize);
    Subscribe(bundle);
    SynchronizeRanges(nullptr);
    return bundle;
}

ZTwoDimensionDataRender* VNRenderSetHistogram::CreateRendererForRun(const ZDataToken& runToken, bool notify)
{
    VNPlotArea* pane = GetProductPlotArea();
    // Has to precede CreateBundle(), which reads these flags: in this mode the new bundle starts
    // without the range of the earlier runs.
    if (pane && pane->GetBehaviorWhenNewDataSetAdded() == 1) {
        mRangeStartKnown = false;
        mRangeEndKnown = false;
    }
    ZData::IDataBundle2D* bundle = CreateBundle();
    if (!bundle)
        return nullptr;
    if (!pane) {
        // Nothing would draw it: the bundle goes back rather than leak.
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(bundle);
        return nullptr;
    }
    // The input is connected before the renderer is made, so the renderer starts with a bundle
    // that already has its run.
    bundle->SetInput(0, runToken);
    ZTwoDimensionDataRender* renderer = CreateRenderer(
        pane->GetDataArea(), bundle, pane->GetIndependentAxis(), GetDependentAxis(), pane, false, notify);
    pane->RendererCreated(runToken, notify);
    renderer->FitToDataArea();
    return renderer;
}

ZTwoDimensionDataRender* VNRenderSetHistogram::CreateRenderer(QGraphicsItem*, ZData::IDataBundle2D* bundle,
    ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea, bool, bool show)
{
    VNPlotArea* pane = GetProductPlotArea();
    // The histogram display hands its layerer to the pane, which gives it to every series.
    auto* histogramPane = dynamic_cast<VNPlotAreaHistogram*>(pane);
    ZGraphVisualLayerer* layerer
        = histogramPane ? histogramPane->GetVisualLayerer() : (pane ? pane->GetDisplayContext() : nullptr);
    auto* renderer = new VNMeasurementDataRendererHistogram(pane, bundle, layerer, this, this, xAxis, yAxis,
        plotArea ? plotArea : pane, GetRendererAggregator(), false, show);
    // The switches are handed over before the renderer becomes active and shown, so that it starts
    // with the statistics chosen for the set.
    renderer->SetStatisticsOptions(
        mShowStatistics, mMostProbable, mMean, mRms, mStandardDeviation, mTotalCount);
    renderer->mActive = true;
    renderer->ActiveChanged();
    renderer->SetShown(true);
    // Covers bundles that did not come from CreateBundle(); the others are recognized as already
    // subscribed.
    if (auto* histogram = dynamic_cast<ZData::IDataBundleHistogram*>(bundle))
        Subscribe(histogram);
    return renderer;
}

void VNRenderSetHistogram::OnRendererVisibilityChanged(
    ZTwoDimensionDataRender* renderer, ZDataToken token, bool shown)
{
    auto* histogram = dynamic_cast<VNTwoDimensionDataRenderHistogram*>(renderer);
    if (!histogram) {
        VNRenderSet::OnRendererVisibilityChanged(renderer, token, shown);
        return;
    }
    const bool deleting = histogram->IsHandlingDataSetDelete();
    bool restoring = false;
    // All renderers are searched, since a restored data set may involve other series than the one
    // reported; a single one being restored is enough to keep the axis from being reset below.
    for (ZTwoDimensionDataRender* other : GetRenderers()) {
        auto* each = dynamic_cast<VNTwoDimensionDataRenderHistogram*>(other);
        restoring = restoring || (each && each->IsHandlingDataSetUndelete());
    }
    if (VNHistogramAxis* axis = GetHistogramAxis()) {
        // Read before the base class and the count run, as either may move the axis.
        const double low = axis->GetMinimum();
        const double high = axis->GetMaximum();
        VNRenderSet::OnRendererVisibilityChanged(renderer, token, shown);
        CountBins(true, true);
        Relabel();
        RefreshSeparators();
        if (!shown) {
            // The series being hidden is passed as the exception, so the others close up to their
            // own range.
            if (!mLoading)
                SynchronizeRanges(HistogramBundleOf(renderer));
            // Hiding a series keeps what the axis shows; an empty range would map nothing.
            axis->SetRange(low, low == high ? high + 1.0 : high);
            // After the range is put back, all bundles are recomputed, the hidden one included.
            RecomputeBundles();
            return;
        }
        // A series shown by hand gets a common range and an axis back at scale 1 and offset 0.
        // During a load, a delete or a restore the axis keeps its place.
        if (!deleting && !mLoading && !restoring) {
            SynchronizeRanges(nullptr);
            axis->SetScale(1.0);
            axis->NotifyCustomers(0, true);
            axis->SetOffset(0.0);
            axis->NotifyCustomers(2, true);
            RecomputeBundles();
        }
    } else {
        VNRenderSet::OnRendererVisibilityChanged(renderer, token, shown);
    }
    // Brings the series up to date with the statistics switches, also where no histogram axis was
    // found. Hiding with such an axis has returned earlier.
    if (shown)
        PushStatisticsToRenderers();
}
