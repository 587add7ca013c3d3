/*
 * Keeps up to one overlay per statistic for the independent and the dependent input, in a table of
 * slots indexed by group and statistic. ShowSelectedStatisticsChanged is the entry for changed
 * switches: it deletes or creates overlays, fills in values the bundle already has, and sets
 * visibility last. OnStatisticsArrived is the entry for new data: it scrolls the axes where asked
 * and then refreshes the overlays of the input concerned. A second table, mStatisticUnset,
 * remembers which overlays lack a usable value, so that a general change of visibility does not
 * bring them back.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueRenderer.h"

#include <QPointF>

#include <iterator>

// The statistics overlays: which exist for which switches, their values, colours, formats and
// visibility, and how arriving statistics keep the extremes' labels on the axes.

namespace {

// These index the first dimension of mStatisticsOverlays and mStatisticUnset. The bundle is
// addressed with IndependentInput and DependentInput instead, so each method translates between
// the two.
constexpr int IndependentGroup = 0;
constexpr int DependentGroup = 1;

// Ties a slot to the switch that governs it. The switch is a pointer to member, so the table can
// be constant and is read against whichever renderer runs the loop.
struct OverlayRow
{
    int statistic;
    bool ZDataRenderBasicProperties::*flag;
    // Handed to the overlay at creation and replaced once a valid statistic is set.
    double startValue;
};

// In the order in which the overlays are made and deleted.
const OverlayRow IndependentRows[] = {
    { ZTwoDimensionDataRender::StatisticCount, &ZDataRenderBasicProperties::mShowCountStatistic, 4.3 },
    { ZTwoDimensionDataRender::StatisticMinimum, &ZDataRenderBasicProperties::mShowMinimumStatistic, 4.3 },
    { ZTwoDimensionDataRender::StatisticMaximum, &ZDataRenderBasicProperties::mShowMaximumStatistic, 4.3 },
    { ZTwoDimensionDataRender::StatisticMean, &ZDataRenderBasicProperties::mShowMeanStatistic, 4.3 },
    { ZTwoDimensionDataRender::StatisticStandardDeviation,
        &ZDataRenderBasicProperties::mShowStandardDeviationStatistic, 4.3 },
};
// Both tables refer to the same switches, so one switch governs a statistic in both groups. Mode
// and Median have no row and therefore get no overlay.
const OverlayRow DependentRows[] = {
    { ZTwoDimensionDataRender::StatisticStandardDeviation,
        &ZDataRenderBasicProperties::mShowStandardDeviationStatistic, 4.3 },
    { ZTwoDimensionDataRender::StatisticMinimum, &ZDataRenderBasicProperties::mShowMinimumStatistic, -3.2 },
    { ZTwoDimensionDataRender::StatisticMaximum, &ZDataRenderBasicProperties::mShowMaximumStatistic, 4.3 },
    { ZTwoDimensionDataRender::StatisticMean, &ZDataRenderBasicProperties::mShowMeanStatistic, 4.3 },
    { ZTwoDimensionDataRender::StatisticCount, &ZDataRenderBasicProperties::mShowCountStatistic, 4.3 },
};

// The statistics list entry an overlay shows (the standard deviation's band aside).
int EntryOf(int statistic)
{
    switch (statistic) {
    case ZTwoDimensionDataRender::StatisticMinimum:
        return ZDataStatistics::Minimum;
    case ZTwoDimensionDataRender::StatisticMaximum:
        return ZDataStatistics::Maximum;
    case ZTwoDimensionDataRender::StatisticCount:
        return ZDataStatistics::Count;
    // The standard deviation lands here too: its overlay sits at the mean and draws the deviation
    // as a band around it.
    default:
        return ZDataStatistics::Mean;
    }
}

bool IsSet(const QList<ZPhysicalQuantity>& list, int entry)
{
    // The size is tested first, so a list too short to hold the entry counts as unset instead of
    // being read past its end.
    return entry < list.size() && list.at(entry).IsValid();
}

} // namespace

ZSingleValueRenderer* ZTwoDimensionDataRender::GetStatisticsOverlay(bool independent, int statistic) const
{
    // The statistic is used as an array index, hence the range check. Null can mean an index out
    // of range, an overlay never made, or one destroyed elsewhere, since the slots are QPointers.
    if (statistic < 0 || statistic >= StatisticSlotCount)
        return nullptr;
    return mStatisticsOverlays[independent ? IndependentGroup : DependentGroup][statistic].data();
}

QString ZTwoDimensionDataRender::StatisticLabel(int statistic) const
{
    switch (statistic) {
    case StatisticMinimum:
        return GetMinimumText();
    case StatisticMaximum:
        return GetMaximumText();
    case StatisticMean:
        return GetMeanText();
    case StatisticStandardDeviation:
        return GetStandardDeviationText();
    case StatisticCount:
        return GetCountText();
    // Also reached for StatisticMode and StatisticMedian, which have no label.
    default:
        return QString();
    }
}

int ZTwoDimensionDataRender::StatisticsPlacementKind(bool independent, int statistic) const
{
    switch (statistic) {
    case StatisticMinimum:
        return ZSingleValueRenderer::UpperLimit;
    case StatisticMaximum:
        return ZSingleValueRenderer::LowerLimit;
    case StatisticMean:
        // The mean is the one statistic whose placement differs between the groups.
        return independent ? ZSingleValueRenderer::HardThreshold : ZSingleValueRenderer::SoftThreshold;
    case StatisticStandardDeviation:
        return ZSingleValueRenderer::SoftThreshold;
    default:
        return ZSingleValueRenderer::Count;
    }
}

// The overlay receives this renderer's own parent item, the x axis for the independent group or
// the y axis for the dependent one, and the current opacity and font. Later changes of opacity,
// font or colour do not come through here; separate methods push them to existing overlays. The
// statistic's number is not used.
ZSingleValueRenderer* ZTwoDimensionDataRender::CreateStatisticsOverlay(
    bool independent, int, const QString& label, double startValue, int placementKind, const QColor& colour)
{
    return new ZSingleValueRenderer(parentItem(), this, independent ? mXAxis : mYAxis, mPlotArea.data(),
        label, ZDataValue::MakeSet(startValue), 0, placementKind, colour, mStatisticsOpacity, mFont);
}

// Takes the colour of the independent input's data set, made opaque; black serves when there is no
// bundle or no data set.
QColor ZTwoDimensionDataRender::IndependentStatisticsColour() const
{
    if (ZData::IDataInfo* dataSet = mBundle ? mBundle->GetInputDataInfo(IndependentInput) : nullptr)
        return OpaqueColor(dataSet->GetColor());
    return QColor(Qt::black);
}

bool ZTwoDimensionDataRender::HasNonTimeIndependentSource() const
{
    // False without a bundle, which through IsIndependentStatisticsAllowed also rules out
    // independent overlays.
    return mBundle && mBundle->GetInputDataSourceType(IndependentInput) != SourceTypeCodes::TimeMeasurement;
}

bool ZTwoDimensionDataRender::IsIndependentStatisticsAllowed() const
{
    return mShowNonTimeIndependentStatistics && HasNonTimeIndependentSource();
}

bool ZTwoDimensionDataRender::IsStatisticsOverlayVisible() const
{
    // An overlay can exist and still be hidden: switching the renderer off or making it inactive
    // changes this result but does not by itself delete anything.
    return mActive && mShowSelectedStatistics && !GetShowTabularStatistics() && mShowRenderer;
}

// Brings the overlays of the requested groups in line with the switches: a switch that is off
// deletes its overlay, one that is on creates a missing overlay or renames an existing one. Values
// are not set here; UpdateStatisticsGroupValues does that. A group not requested stays exactly as
// it is.
void ZTwoDimensionDataRender::UpdateStatisticsOverlays(bool independent, bool dependent)
{
    const auto updateGroup = [this](int group, const OverlayRow* rows, int count) {
        const bool isIndependent = group == IndependentGroup;
        for (int i = 0; i < count; ++i) {
            const OverlayRow& row = rows[i];
            // A reference, so that deleting and creating below change the table itself.
            QPointer<ZSingleValueRenderer>& slot = mStatisticsOverlays[group][row.statistic];
            if (!(this->*row.flag)) {
                if (slot) {
                    delete slot.data();
                    // The slot is emptied before the owner is told, so an owner that asks for the
                    // overlay during the call gets null. The owner hears of each deletion
                    // separately.
                    slot = nullptr;
                    if (mOwner)
                        mOwner->OnRendererStatisticsItemsChanged(this, true, true);
                }
                continue;
            }
            // Fetched on each pass, so existing overlays pick up changed label texts as well.
            const QString label = StatisticLabel(row.statistic);
            if (!slot) {
                const QColor colour = isIndependent ? IndependentStatisticsColour() : mBaseColor;
                slot = CreateStatisticsOverlay(isIndependent, row.statistic, label, row.startValue,
                    StatisticsPlacementKind(isIndependent, row.statistic), colour);
                // A new overlay starts without the mark left by its predecessor; otherwise
                // ApplyStatisticsVisibility could hide it before any statistics have been
                // examined.
                mStatisticUnset[group][row.statistic] = false;
                if (!slot)
                    continue;
                // Done for new overlays alone; the visibility of existing ones is left to the
                // methods that know their values.
                slot->setVisible(IsStatisticsOverlayVisible());
            } else {
                slot->SetName(label);
            }
            if (row.statistic == StatisticStandardDeviation) {
                slot->mDisplayMode = 1;
                slot->SetBandShown(mShowStandardDeviationStatisticGradient);
                slot->UpdateText();
            } else if (row.statistic == StatisticMean && !isIndependent) {
                slot->SetBandShown(false);
            }
            slot->update();
        }
        // No switch leads to these two slots, so whatever they hold is removed, here without
        // telling the owner.
        for (int statistic : { int(StatisticMode), int(StatisticMedian) }) {
            QPointer<ZSingleValueRenderer>& slot = mStatisticsOverlays[group][statistic];
            if (slot) {
                delete slot.data();
                slot = nullptr;
            }
        }
    };
    if (independent)
        updateGroup(IndependentGroup, IndependentRows, int(std::size(IndependentRows)));
    if (dependent)
        updateGroup(DependentGroup, DependentRows, int(std::size(DependentRows)));
    // Comes last so that overlays made just now get their formatter too.
    ApplyNumberFormats(independent, dependent);
}

// Empties whole groups whatever the switches say. The owner is told once for each requested group,
// even if that group held no overlay, and only after all its slots are empty.
void ZTwoDimensionDataRender::DeleteStatisticsOverlays(bool independent, bool dependent)
{
    for (int group : { IndependentGroup, DependentGroup }) {
        if (!(group == IndependentGroup ? independent : dependent))
            continue;
        for (QPointer<ZSingleValueRenderer>& slot : mStatisticsOverlays[group]) {
            delete slot.data();
            slot = nullptr;
        }
        if (mOwner)
            mOwner->OnRendererStatisticsItemsChanged(this, true, true);
    }
}

void ZTwoDimensionDataRender::ShowSelectedStatisticsChanged()
{
    // With statistics off or shown as a table, no overlay is kept at all.
    if (!mShowSelectedStatistics || GetShowTabularStatistics()) {
        DeleteStatisticsOverlays(true, true);
        ApplyStatisticsVisibility();
        return;
    }
    const bool independentAllowed = IsIndependentStatisticsAllowed();
    // The independent group may have become forbidden since its overlays were made, for example
    // when the input now has a time source, so they are removed before the dependent group is
    // updated.
    if (!independentAllowed)
        DeleteStatisticsOverlays(true, false);
    UpdateStatisticsOverlays(independentAllowed, true);
    if (mBundle) {
        // New overlays show their start values until statistics are set, so values the bundle
        // already holds are applied at once instead of at the next arrival.
        const bool independentValues
            = independentAllowed && !mBundle->GetInputStatistics(IndependentInput).mStatistics.isEmpty();
        if (independentValues || !mBundle->GetInputStatistics(DependentInput).mStatistics.isEmpty())
            UpdateStatisticsValues();
    }
    ApplyStatisticsVisibility();
}

void ZTwoDimensionDataRender::ApplyStatisticsVisibility()
{
    const bool visible = IsStatisticsOverlayVisible();
    for (int group : { IndependentGroup, DependentGroup }) {
        for (int statistic = 0; statistic < StatisticSlotCount; ++statistic) {
            // Both conditions are needed: with the general switch on, an overlay whose last
            // statistics lacked its entry must still stay hidden.
            if (ZSingleValueRenderer* overlay = mStatisticsOverlays[group][statistic].data())
                overlay->setVisible(visible && !mStatisticUnset[group][statistic]);
        }
    }
}

void ZTwoDimensionDataRender::UpdateStatisticsGroupValues(int group)
{
    const bool independent = group == IndependentGroup;
    if (!mBundle || (independent && !IsIndependentStatisticsAllowed()))
        return;
    // A local list, so that all overlays of the group are filled from the same set of statistics.
    const QList<ZPhysicalQuantity> list
        = mBundle->GetInputStatistics(independent ? IndependentInput : DependentInput).mStatistics;
    // An empty list says nothing about single entries: values, marks and visibility stay as they
    // were.
    if (list.isEmpty())
        return;
    const bool visible = IsStatisticsOverlayVisible();
    for (int statistic = 0; statistic < StatisticSlotCount; ++statistic) {
        ZSingleValueRenderer* overlay = mStatisticsOverlays[group][statistic].data();
        if (!overlay || statistic == StatisticMode || statistic == StatisticMedian)
            continue;
        const int entry = EntryOf(statistic);
        bool unset = !IsSet(list, entry);
        // The band overlay needs both numbers. With a valid mean but no valid deviation, the
        // mean's overlay is shown and the deviation's is hidden.
        if (statistic == StatisticStandardDeviation)
            unset = unset || !IsSet(list, ZDataStatistics::StandardDeviation);
        // Stored before the early exit, because ApplyStatisticsVisibility relies on it later.
        mStatisticUnset[group][statistic] = unset;
        if (unset) {
            overlay->setVisible(false);
            continue;
        }
        if (statistic == StatisticStandardDeviation)
            overlay->SetValueAndBand(list.at(entry), list.at(ZDataStatistics::StandardDeviation));
        else
            overlay->SetValue(list.at(entry));
        // Also brings back an overlay that an earlier, incomplete list had hidden.
        overlay->setVisible(visible);
    }
}

void ZTwoDimensionDataRender::UpdateStatisticsValues()
{
    UpdateStatisticsGroupValues(DependentGroup);
    UpdateStatisticsGroupValues(IndependentGroup);
}

void ZTwoDimensionDataRender::UpdateStatisticsColours()
{
    const QColor independent = IndependentStatisticsColour();
    for (int group : { IndependentGroup, DependentGroup }) {
        for (QPointer<ZSingleValueRenderer>& slot : mStatisticsOverlays[group]) {
            if (!slot)
                continue;
            // The field is written directly, so BaseColorChanged has to follow for the overlay to
            // react to it.
            slot->mBaseColor = group == IndependentGroup ? independent : mBaseColor;
            slot->BaseColorChanged();
            slot->update();
        }
    }
}

void ZTwoDimensionDataRender::ApplyNumberFormats(bool independent, bool dependent)
{
    if (!mBundle)
        return;
    for (int group : { IndependentGroup, DependentGroup }) {
        if (!(group == IndependentGroup ? independent : dependent))
            continue;
        // Each group uses the formatter of its own input, as the two inputs can have different
        // formats.
        const ZNumberFormatter formatter
            = mBundle->GetInputNumberFormatter(group == IndependentGroup ? IndependentInput : DependentInput);
        for (int statistic = 0; statistic < StatisticSlotCount; ++statistic) {
            ZSingleValueRenderer* overlay = mStatisticsOverlays[group][statistic].data();
            // A count is a whole number whatever the values' format.
            if (!overlay || (group == DependentGroup && statistic == StatisticCount))
                continue;
            overlay->SetNumberFormatter(formatter);
        }
    }
}

// The argument is ignored in favour of mStatisticsOpacity, so that member must already hold the
// new value when this is called.
void ZTwoDimensionDataRender::StatisticsOpacityChanged(double)
{
    for (auto& group : mStatisticsOverlays) {
        for (QPointer<ZSingleValueRenderer>& slot : group) {
            if (slot)
                slot->SetOpacity(mStatisticsOpacity);
        }
    }
}

void ZTwoDimensionDataRender::ShowStandardDeviationStatisticGradientChanged()
{
    // With no overlay in the slot there is nothing to do, since UpdateStatisticsOverlays applies
    // the same switch when it makes one.
    if (ZSingleValueRenderer* overlay
        = mStatisticsOverlays[DependentGroup][StatisticStandardDeviation].data()) {
        overlay->SetBandShown(mShowStandardDeviationStatisticGradient);
    }
}

// Changes none of this renderer's own switches; the owner decides what to do with the selection.
// Without an owner the call has no effect.
void ZTwoDimensionDataRender::ApplyStatisticsSelection(
    bool minimum, bool maximum, bool mean, bool standardDeviation, bool count, bool tabular)
{
    if (mOwner)
        mOwner->OnStatisticsSelectionChanged(minimum, maximum, mean, standardDeviation, count, tabular);
}

void ZTwoDimensionDataRender::ApplyFontToOverlays()
{
    for (auto& group : mStatisticsOverlays) {
        for (QPointer<ZSingleValueRenderer>& slot : group) {
            if (slot)
                slot->SetLabelFont(mFont);
        }
    }
}

// Scrolls in two passes, first to the bare extremes and then to the extremes widened by the
// decoration margins, so that the labels fit as well. For a minimum of 2 and a maximum of 10, with
// margins that widen them to 1.5 and 10.5, the axis is asked to include 2, 10, 1.5 and 10.5 in
// that order.
void ZTwoDimensionDataRender::ScrollToStatistics(
    ZLinearAxis* axis, const ZStatisticsRecord& record, bool horizontal)
{
    const QList<ZPhysicalQuantity>& list = record.mStatistics;
    // Unset extremes hold the largest doubles: never scrolled to.
    const bool minimum = mShowMinimumStatistic && IsSet(list, ZDataStatistics::Minimum);
    const bool maximum = mShowMaximumStatistic && IsSet(list, ZDataStatistics::Maximum);
    if (!axis || (!minimum && !maximum))
        return;
    // The 0.0 is a filler for an extreme that is off or unset. It enters the margin calculation
    // below, but the axis is not scrolled to it.
    const double low = minimum ? list.at(ZDataStatistics::Minimum).GetValue() : 0.0;
    const double high = maximum ? list.at(ZDataStatistics::Maximum).GetValue() : 0.0;
    // Each extreme is passed as a range of no width, so one can be included without the other.
    if (minimum)
        axis->ScrollToIncludeRange(low, low);
    if (maximum)
        axis->ScrollToIncludeRange(high, high);
    // The value stands in both coordinates, so the same calculation serves either axis; horizontal
    // then picks the coordinate to read.
    QPointF lowPoint(low, low);
    QPointF highPoint(high, high);
    if (!ExpandByDecorationMargins(lowPoint, highPoint))
        return;
    const double widenedLow = horizontal ? lowPoint.x() : lowPoint.y();
    const double widenedHigh = horizontal ? highPoint.x() : highPoint.y();
    if (minimum)
        axis->ScrollToIncludeRange(widenedLow, widenedLow);
    if (maximum)
        axis->ScrollToIncludeRange(widenedHigh, widenedHigh);
}

// Handles the statistics of one input per call. Scrolling depends on the refresh flags and happens
// even when the overlays are off, while the overlays are updated only when they are in use.
void ZTwoDimensionDataRender::OnStatisticsArrived(ZData::IDataBundle&, const ZData::ZDataStatsEventArgs& args)
{
    if (mShowRenderer)
        ResetAreaTracking();
    const ZStatisticsRecord& record = args.mRecord;
    if (record.mInputIndex == DependentInput && mRefreshDependentStatisticsRange) {
        // The dependent range is followed once per request: the flag is cleared here and has to be
        // set again for another scroll.
        mRefreshDependentStatisticsRange = false;
        ScrollToStatistics(mYAxis, record, false);
    } else if (record.mInputIndex == IndependentInput && mRefreshIndependentStatisticsRange
        && IsSet(record.mStatistics, ZDataStatistics::Minimum)
        && IsSet(record.mStatistics, ZDataStatistics::Maximum) && mXAxis
        && mShowNonTimeIndependentStatistics) {
        // Not cleared: the x axis keeps following the independent labels.
        ScrollToStatistics(mXAxis, record, true);
    }
    // The other input's overlays already show its latest values.
    if (mShowSelectedStatistics && !GetShowTabularStatistics()
        && (record.mInputIndex == DependentInput || record.mInputIndex == IndependentInput))
        UpdateStatisticsGroupValues(record.mInputIndex == DependentInput ? DependentGroup : IndependentGroup);
    // Passed on last, for each input index, so receivers find the overlays already up to date.
    StatisticsArrived(args);
}
