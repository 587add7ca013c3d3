/*
 * Draws two read-outs of a measured run, a box with the signed area under the curve and a table of
 * statistics, both filled from the statistics the data bundle holds for the dependent input. Each
 * annotation is created on its first showing, registered with the layerer and afterwards kept:
 * hiding deactivates it, so code here tests the show flags as well as the pointers. Arriving
 * statistics rewrite the texts in place, while a change of the shown statistics, or of whether
 * they describe a selection, rebuilds the table's rows. Toggling or removing the table runs
 * through the plot area's statistics list and does not set the renderer's flag directly.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/VNMeasurementDataRenderer.h"

#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZStatisticsRecord.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolLine.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaUndoableControls.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/AreaUnderCurveAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/renderers/IRendererAdapterFactory.h"
#include "_OrvikGUILib/CrossPlatform/renderers/TabularStatisticsAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/renderers/VNStatisticsSingleValueRenderer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDebug>
#include <QGraphicsGridLayout>
#include <QGraphicsSceneContextMenuEvent>

#include <cmath>
#include <limits>

// The area-under-curve and statistics-table annotations of a measured series.

namespace {
// The area pattern takes the formatted number first and the unit text second; the unit pattern
// takes the dependent unit first and the independent unit second. A translation has to keep these
// placeholder numbers.
constexpr int AreaTextPattern = 11418;
constexpr int AreaUnitPattern = 11419;
constexpr int TablePartName = 11358;

// Without a current workspace this answers false, so callers then behave as they do outside
// loading.
bool AnnotationsOpeningExperiment()
{
    const IWorkspace* workspace = GetCurrentWorkspace();
    return workspace && workspace->IsLoadingExperiment();
}

// A value that is not set reads as not-a-number.
double AnnotationNumberOf(const QList<ZPhysicalQuantity>& list, int entry)
{
    // The index is tested before the entry is read, so a list shorter than expected gives
    // not-a-number just as an unusable entry does.
    if (entry >= list.size() || !list.at(entry).IsUsable())
        return std::nan("");
    return list.at(entry).GetValue();
}

// Moves the annotation from its previous layerer to the new one, leaving the old list before the
// pointer changes so that it never stands in two lists. A null layerer leaves it registered
// nowhere.
void RegisterAnnotationWith(ZGraphVisualLayerer* layerer, ZAnnotationToolBase* annotation)
{
    if (ZGraphVisualLayerer* previous = annotation->GetLayerer())
        previous->RemoveItem(annotation);
    // Knowing its layerer, the annotation leaves its lists when it goes.
    annotation->SetLayerer(layerer);
    if (layerer)
        layerer->AddItem(annotation);
}
} // namespace

// Area under the curve

void VNMeasurementDataRenderer::ShowAreaUnderCurveAnnotation()
{
    // Creates the annotation once and reuses it afterwards, but refreshes format, colours, text
    // and placement on every call. Attaching to the plot area and registering with the layerer
    // belong to creation alone; a later showing relies on both still being in place.
    ZPlotArea* plotArea = GetPlotArea();
    if (!mAreaUnderCurveAnnotation) {
        mAreaUnderCurveAnnotation
            = new AreaUnderCurveAnnotation(plotArea ? plotArea->GetDataArea() : nullptr, plotArea);
        WatchAnnotationContextMenu(mAreaUnderCurveAnnotation, true);
        if (ZAttachableAnnotation* attachable = mAreaUnderCurveAnnotation->GetAnnotation()) {
            attachable->SetObjectOwner(this);
            attachable->AttachToPlotArea(plotArea, GetDependentAxis());
        }
        RegisterAnnotationWith(GetLayerer(), mAreaUnderCurveAnnotation);
    }
    IRendererAdapterFactory* factory = IRendererAdapterFactory::Installed();
    // While the override is off, each showing copies the data's current format into the adapter,
    // so the adapter starts from what is on display. Once the override is on, the copy is skipped,
    // because it would overwrite the user's own format.
    if (ZData::IDataBundle2D* bundle = GetBundle()) {
        // Quietly: the data's format is no edit of the user's that would switch the override on.
        if (factory && mNumberFormatAdapter && !mOverrideNumberFormatter) {
            // The earlier blocking state is put back instead of a plain false, so a caller that
            // had already blocked the adapter's signals keeps them blocked.
            const bool blocked = mNumberFormatAdapter->blockSignals(true);
            factory->SetNumberFormat(
                *mNumberFormatAdapter, bundle->GetInputNumberFormatter(DependentInput), false);
            mNumberFormatAdapter->blockSignals(blocked);
        }
    }
    UpdateAreaUnderCurveColors();
    UpdateAreaUnderCurveText();
    ZAttachableAnnotation* attachable
        = mAreaUnderCurveAnnotation ? mAreaUnderCurveAnnotation->GetAnnotation() : nullptr;
    // Placed among the plot's read-outs, also when it comes from a file, until a teacher drags it.
    if (attachable)
        attachable->PlaceBoxClearOfReadouts();
}

void VNMeasurementDataRenderer::UpdateAreaUnderCurveColors()
{
    ApplyAnnotationColors(mAreaUnderCurveAnnotation);
}

// Rebuilds the whole text from the bundle's present statistics and moves the anchor with it.
// Without a bundle, or with an empty statistics list, the number is 0 in a default format; a list
// whose area entry is missing or unusable passes not-a-number to the formatter instead.
void VNMeasurementDataRenderer::UpdateAreaUnderCurveText()
{
    ZAttachableAnnotation* attachable
        = mAreaUnderCurveAnnotation ? mAreaUnderCurveAnnotation->GetAnnotation() : nullptr;
    if (!attachable || !attachable->GetBox())
        return;
    ZNumberFormatter formatter;
    double value = 0.0;
    ZData::IDataBundle2D* bundle = GetBundle();
    if (bundle) {
        const QList<ZPhysicalQuantity> list = bundle->GetInputStatistics(DependentInput).mStatistics;
        if (!list.isEmpty()) {
            const double area = AnnotationNumberOf(list, ZDataStatistics::Area);
            // The override decides whose format is used, and the sign is turned only for display:
            // an area of 12.5 reads as -12.5 with mInverseAreaSign set, while the statistics keep
            // 12.5.
            formatter = mOverrideNumberFormatter ? GetOwnNumberFormat()
                                                 : bundle->GetInputNumberFormatter(DependentInput);
            value = mInverseAreaSign ? -area : area;
        }
    }
    const ZHWResourceInfo& units = ZHWResourceInfo::Instance();
    const QString dependentUnit
        = bundle ? units.GetUnitName(bundle->GetInputUnit(DependentInput)) : QString();
    const QString independentUnit
        = bundle ? units.GetUnitName(bundle->GetInputUnit(IndependentInput)) : QString();
    // Both units go in with a single arg call. Chained calls would search the text already
    // inserted, so a unit name containing a percent sign and a digit could be taken for a
    // placeholder.
    const QString unitText = ZResourceManager::GetString(AreaUnitPattern).arg(dependentUnit, independentUnit);
    const QString text
        = ZResourceManager::GetString(AreaTextPattern).arg(formatter.FormatValue(value), unitText);
    attachable->GetBox()->SetText(text, mFont);
    attachable->SetAnchorValue(GetLabelAnchor(), true, true);
}

// Gives the area box and the table box the same look. Each part has two colours, the series' and
// the display's, and two alphas; a null annotation, or one without its attachable part, is left
// alone, so callers need not test first.
void VNMeasurementDataRenderer::ApplyAnnotationColors(ZAnnotationToolBase* annotation)
{
    ZAttachableAnnotation* attachable = annotation ? annotation->GetAnnotation() : nullptr;
    if (!attachable)
        return;
    QColor series = mBaseColor;
    // The opacity is cut to a whole number and clamped to the 0 to 255 that QColor accepts: 300
    // becomes 255 and -5 becomes 0. With master opacity off, the series colour keeps the alpha it
    // came with.
    if (mApplyMasterOpacity)
        series.setAlpha(std::max(0, std::min(255, int(mMasterOpacity))));
    const QColor display = GetDisplayColor();
    const int displayAlpha = std::max(0, std::min(255, int(GetDisplayAlpha())));
    // Without master opacity the unfocused parts are fully opaque, at 255.
    const int opacity = mApplyMasterOpacity ? std::max(0, std::min(255, int(mMasterOpacity))) : 255;
    if (ZSmartToolBox* box = attachable->GetBox()) {
        box->mTextColor = Qt::black;
        attachable->SetBoxColors(Qt::white, Qt::white);
        // The active border takes the series colour with the display's alpha, the inactive one the
        // display colour with the master opacity. Setting the alpha on the box's own copies
        // replaces the alpha given to the series colour above, which still reaches the line and
        // the anchor unchanged.
        box->mActiveBorderColor = series;
        box->mInactiveBorderColor = display;
        box->mActiveBorderColor.setAlpha(displayAlpha);
        box->mInactiveBorderColor.setAlpha(opacity);
        box->SetFillTransparent(false);
        box->update();
    }
    attachable->SetLineColors(series, display);
    if (ZSmartToolLine* line = attachable->GetLine()) {
        line->mFocusedAlpha = displayAlpha;
        line->mNotFocusedAlpha = opacity;
    }
    attachable->SetAnchorBoxColors(series, display);
    if (ZSmartToolBox* anchor = attachable->GetAnchor()) {
        anchor->mFocusedAlpha = displayAlpha;
        anchor->mNotFocusedAlpha = opacity;
    }
}

// Switching off only deactivates the annotation; it stays owned and registered, and the next
// switching on finds it again. A redraw is requested either way.
void VNMeasurementDataRenderer::ShowAreaUnderCurveChanged()
{
    if (mShowAreaUnderCurve) {
        ShowAreaUnderCurveAnnotation();
        // The anchor was already set while the text was written, and is set again after the
        // tracking reset so that it ends at the label anchor valid from then on. Activation and
        // focus come last, on a box that has its text and place.
        ResetAreaTracking();
        if (ZAttachableAnnotation* attachable
            = mAreaUnderCurveAnnotation ? mAreaUnderCurveAnnotation->GetAnnotation() : nullptr) {
            attachable->SetAnchorValue(GetLabelAnchor(), true, true);
            attachable->Activate();
            mAreaUnderCurveAnnotation->SetFocused(true);
        }
    } else if (mAreaUnderCurveAnnotation && mAreaUnderCurveAnnotation->GetAnnotation()) {
        mAreaUnderCurveAnnotation->GetAnnotation()->Deactivate();
    }
    RequestRedraw();
}

void VNMeasurementDataRenderer::BaseColorChanged()
{
    VNTwoDimensionDataRender::BaseColorChanged();
    UpdateAreaUnderCurveColors();
}

// Only the area annotation's anchor follows here, and only while it is shown. The table's anchor
// is set where the table is created, when statistics arrive and when the choice of shown
// statistics changes.
void VNMeasurementDataRenderer::UpdateLabelAnchor()
{
    VNTwoDimensionDataRender::UpdateLabelAnchor();
    if (mShowAreaUnderCurve && mAreaUnderCurveAnnotation && mAreaUnderCurveAnnotation->GetAnnotation())
        mAreaUnderCurveAnnotation->GetAnnotation()->SetAnchorValue(GetLabelAnchor(), true, true);
}

// The area text is rewritten even while the area is hidden, whereas the table is updated only
// while shown, since its next showing refills it completely.
void VNMeasurementDataRenderer::StatisticsArrived(const ZData::ZDataStatsEventArgs& args)
{
    VNTwoDimensionDataRender::StatisticsArrived(args);
    UpdateAreaUnderCurveText();
    if (mTabularStatisticsAnnotation && mShowTabularStatistics) {
        UpdateTabularStatisticsValues();
        if (ZAttachableAnnotation* table = mTabularStatisticsAnnotation->GetAnnotation())
            table->SetAnchorValue(GetLabelAnchor(), true, true);
    }
}

// Statistics table

void VNMeasurementDataRenderer::ShowTabularStatisticsAnnotation()
{
    // Handles two cases: a table that exists is put back into the plot, a missing one is built.
    // Without a plot area neither happens, though an existing table still gets its colours and
    // rows below.
    ZPlotArea* plotArea = GetPlotArea();
    bool created = false;
    if (plotArea) {
        if (mTabularStatisticsAnnotation) {
            WatchAnnotationContextMenu(mTabularStatisticsAnnotation, true);
            // Undoes HideTabularStatisticsAnnotation in reverse: the parents come back first, then
            // the plot area and axis, then activation. The layerer is not involved, because hiding
            // leaves the table registered with it.
            if (ZAttachableAnnotation* attachable = mTabularStatisticsAnnotation->GetAnnotation()) {
                attachable->SetObjectOwner(this);
                // Back into the parent it was taken out of, with the geometries it had.
                attachable->ReattachToParent();
                attachable->AttachToPlotArea(plotArea, GetDependentAxis());
                attachable->Activate();
            }
        } else {
            auto* table = new TabularStatisticsAnnotation(plotArea->GetDataArea(), plotArea);
            mTabularStatisticsAnnotation = table;
            table->SetTabularStatisticsOwner(this);
            WatchAnnotationContextMenu(table, true);
            if (ZAttachableAnnotation* attachable = table->GetAnnotation()) {
                attachable->setObjectName(ZResourceManager::GetString(TablePartName));
                attachable->SetObjectOwner(this);
                attachable->AttachToPlotArea(plotArea, GetDependentAxis());
            }
            RegisterAnnotationWith(GetLayerer(), table);
            created = true;
        }
    }
    // The table may have been created or reattached above while its flag is off; it then stays
    // unfilled until a call made with the flag on.
    if (!mTabularStatisticsAnnotation || !GetShowTabularStatistics())
        return;
    UpdateTabularStatisticsColors();
    FillTabularStatistics();
    ZAttachableAnnotation* attachable = mTabularStatisticsAnnotation->GetAnnotation();
    // Only a new table gets its first anchor and its floating buttons here. While an experiment is
    // loading the buttons stay away, since nobody has just asked for this table.
    if (created) {
        if (attachable)
            attachable->SetAnchorValue(GetLabelAnchor(), true, true);
        if (!AnnotationsOpeningExperiment())
            mTabularStatisticsAnnotation->GetFloatingButtons()->ShowButtons();
    }
    // Clear of the other read-outs (a table over a fit's box or the area hides both), also when it
    // comes from a file, until a teacher drags it.
    if (attachable)
        attachable->PlaceBoxClearOfReadouts();
}

// Keeps the annotation object and its layerer entry; only the ties to the plot are undone. The
// pointer therefore stays set after hiding, and other methods must ask the show flag to know
// whether the table is visible.
void VNMeasurementDataRenderer::HideTabularStatisticsAnnotation()
{
    ZAttachableAnnotation* attachable
        = mTabularStatisticsAnnotation ? mTabularStatisticsAnnotation->GetAnnotation() : nullptr;
    if (!attachable)
        return;
    WatchAnnotationContextMenu(mTabularStatisticsAnnotation, false);
    // Kept in the units of the axes, so that the next showing puts the table back where it was.
    attachable->RecordBoxPlacement();
    // The parts leave their parents with their geometries and parent kept, and the plot area and its
    // axes are let go: a hidden table follows nothing and takes no part in the data area's layout.
    attachable->DetachFromParent();
    attachable->AttachToPlotArea(nullptr, nullptr);
    attachable->Deactivate();
    if (ZSmartToolBox* box = attachable->GetBox())
        box->hide();
}

void VNMeasurementDataRenderer::UpdateTabularStatisticsColors()
{
    ApplyAnnotationColors(mTabularStatisticsAnnotation);
}

// The order of this list is the order of the rows. Filling and updating both walk it, so row i of
// the figures belongs to entry i: with minimum, mean and count shown, the rows are 0, 1 and 2, or
// 1, 2 and 3 under a selection title. After a show flag changes, the table must be refilled before
// values are updated, or figures land beside the wrong names.
QVector<int> VNMeasurementDataRenderer::ShownTableEntries() const
{
    QVector<int> entries;
    if (mShowMinimumStatistic)
        entries.append(ZDataStatistics::Minimum);
    if (mShowMaximumStatistic)
        entries.append(ZDataStatistics::Maximum);
    if (mShowMeanStatistic)
        entries.append(ZDataStatistics::Mean);
    if (mShowStandardDeviationStatistic)
        entries.append(ZDataStatistics::StandardDeviation);
    if (mShowCountStatistic)
        entries.append(ZDataStatistics::Count);
    return entries;
}

namespace {

constexpr int SelectionStatisticsText = 61962;
constexpr int ComputingText = 61961;

// Statistics whose count is a valid 0: the other figures describe no point.
bool CountsNoPoint(const QList<ZPhysicalQuantity>& list)
{
    return list.size() > ZDataStatistics::Count && list.at(ZDataStatistics::Count).IsValid()
        && list.at(ZDataStatistics::Count).GetValue() == 0.0;
}

} // namespace

QString VNMeasurementDataRenderer::TableValueText(
    int entry, const ZPhysicalQuantity& value, const ZNumberFormatter& format) const
{
    // The count ignores the number format and is written as a whole number, so 7.9 would read 7.
    // An unusable or infinite count becomes 0, which also keeps the conversion to qint64 away from
    // values it cannot represent.
    if (entry == ZDataStatistics::Count) {
        const double number = value.IsUsable() ? std::trunc(value.GetValue()) : 0.0;
        return std::isfinite(number) ? QString::number(qint64(number)) : QStringLiteral("0");
    }
    // A pass over no point leaves its minimum and maximum at the ends of the number range: no figure.
    if (value.IsUsable() && !(std::abs(value.GetValue()) < std::numeric_limits<double>::max()))
        return QString();
    // As the statistics' boxes write them: with the digits the value needs.
    const double number = value.IsUsable() ? value.GetValue() : std::nan("");
    return format.WithSignificantAtLeast(number, VNStatisticsSingleValueRenderer::StatisticDigits)
        .FormatValue(number);
}

// A selection on either of the two inputs counts, and without a bundle the answer is no.
bool VNMeasurementDataRenderer::StatisticsAreOfASelection()
{
    ZData::IDataBundle2D* bundle = GetBundle();
    return bundle && (bundle->HasInputSelectedData(DependentInput) || bundle->HasInputSelectedData(0));
}

// Throws away all rows and builds them anew, which is needed whenever the number or meaning of the
// rows changes; UpdateTabularStatisticsValues does the cheaper rewriting of figures. With a
// selection and minimum and mean shown, the title is row 0, minimum row 1 and mean row 2, each
// with two elements.
void VNMeasurementDataRenderer::FillTabularStatistics()
{
    ZAttachableAnnotation* attachable
        = mTabularStatisticsAnnotation ? mTabularStatisticsAnnotation->GetAnnotation() : nullptr;
    ZSmartToolBox* box = attachable ? attachable->GetBox() : nullptr;
    if (!box || !GetShowTabularStatistics())
        return;
    auto* grid = dynamic_cast<QGraphicsGridLayout*>(box->layout());
    if (!grid) {
        grid = new QGraphicsGridLayout();
        grid->setSpacing(0);
        grid->setContentsMargins(5, 5, 5, 5);
        box->setLayout(grid);
        qDebug() << "box has no grid layout";
    } else {
        // Each item is taken out before it is deleted, so the layout never holds a pointer to a
        // dead element. Removing the first one until the count is 0 avoids indices that shift
        // during the loop.
        while (grid->count() > 0) {
            QGraphicsLayoutItem* item = grid->itemAt(0);
            grid->removeAt(0);
            delete item;
        }
    }
    ZData::IDataBundle2D* bundle = GetBundle();
    const ZNumberFormatter format
        = bundle ? bundle->GetInputNumberFormatter(DependentInput) : ZNumberFormatter();
    const QList<ZPhysicalQuantity> list
        = bundle ? bundle->GetInputStatistics(DependentInput).mStatistics : QList<ZPhysicalQuantity>();
    // Remembers how the rows are laid out now. UpdateTabularStatisticsValues compares against it
    // to notice that a selection has come or gone, so it must be set before that call at the end.
    mTableNamesSelection = StatisticsAreOfASelection();
    const int firstRow = mTableNamesSelection ? 1 : 0;
    if (!list.isEmpty() && mTableNamesSelection) {
        // Its second element, empty, keeps the table's rows in pairs of name and figure.
        auto* title = new ZTextElement(ZResourceManager::GetString(SelectionStatisticsText), box);
        auto* blank = new ZTextElement(QString(), box);
        for (ZTextElement* element : { title, blank }) {
            element->SetFont(mFont);
            element->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        }
        grid->addItem(title, 0, 0, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addItem(blank, 0, 1, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!list.isEmpty()) {
        const QVector<int> entries = ShownTableEntries();
        for (int row = 0; row < entries.size(); ++row) {
            const int entry = entries.at(row);
            QString label;
            switch (entry) {
            case ZDataStatistics::Minimum:
                label = GetMinimumText();
                break;
            case ZDataStatistics::Maximum:
                label = GetMaximumText();
                break;
            case ZDataStatistics::Mean:
                label = GetMeanText();
                break;
            case ZDataStatistics::StandardDeviation:
                label = GetStandardDeviationText();
                break;
            // Count is the only entry left for this branch, as ShownTableEntries yields no others.
            // A statistic added there needs a case of its own here, or it would carry the count's
            // name.
            default:
                label = GetCountText();
                break;
            }
            const ZPhysicalQuantity value = entry < list.size() ? list.at(entry) : ZPhysicalQuantity();
            auto* name = new ZTextElement(label, box);
            // With a count of 0 only the count row gets a figure, "0"; the other rows stay blank
            // beside their names.
            const bool figure = entry == ZDataStatistics::Count || !CountsNoPoint(list);
            auto* number = new ZTextElement(figure ? TableValueText(entry, value, format) : QString(), box);
            for (ZTextElement* element : { name, number }) {
                element->SetFont(mFont);
                element->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            }
            grid->addItem(name, firstRow + row, 0, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
            grid->addItem(number, firstRow + row, 1, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    UpdateLabelAnchor();
    attachable->SetBoxSize(box->effectiveSizeHint(Qt::PreferredSize));
    box->setVisible(true);
    // The last step passes over the new rows once more, because a pass still under way replaces
    // the figures just written with the computing text. It also fits the box to the final texts.
    UpdateTabularStatisticsValues();
}

// Rewrites the second column in place and keeps the elements. A row ends in one of four ways: the
// computing text, its previous figure, a new figure, or blank.
void VNMeasurementDataRenderer::UpdateTabularStatisticsValues()
{
    ZAttachableAnnotation* attachable
        = mTabularStatisticsAnnotation ? mTabularStatisticsAnnotation->GetAnnotation() : nullptr;
    ZSmartToolBox* box = attachable ? attachable->GetBox() : nullptr;
    auto* grid = box ? dynamic_cast<QGraphicsGridLayout*>(box->layout()) : nullptr;
    ZData::IDataBundle2D* bundle = GetBundle();
    if (!grid || grid->rowCount() < 1 || !bundle)
        return;
    // The title row shifts all figures by one, so writing on would put them into the wrong rows.
    // The refill stores the new state and then calls this method again, where the two sides agree
    // and the nesting ends.
    if (StatisticsAreOfASelection() != mTableNamesSelection) {
        FillTabularStatistics();
        return;
    }
    const ZStatisticsRecord record = bundle->GetInputStatistics(DependentInput);
    const QList<ZPhysicalQuantity>& list = record.mStatistics;
    if (list.isEmpty())
        return;
    // A pass under way over rows no longer recording: its figures are not in yet, and those of the last
    // pass are another range's.
    const bool computing = !record.mComplete && !record.mCollecting && !record.mMonitoring;
    const int firstRow = mTableNamesSelection ? 1 : 0;
    const ZNumberFormatter format = bundle->GetInputNumberFormatter(DependentInput);
    const QVector<int> entries = ShownTableEntries();
    // A finished pass that counted no point (all of them excluded, or none in the selection) clears its
    // figures: the table then shows that, not the figures of points that no longer count.
    const bool noneCounted = list.size() > ZDataStatistics::NumberOfPoints
        && list.at(ZDataStatistics::NumberOfPoints).IsValid() && !list.at(ZDataStatistics::Count).IsValid();
    const bool countZero = CountsNoPoint(list);
    // Bounded by the grid as well as by the list, since the grid may have been built with fewer
    // rows than are wanted now.
    for (int row = 0; row < entries.size() && firstRow + row < grid->rowCount(); ++row) {
        const int entry = entries.at(row);
        auto* element = dynamic_cast<ZTextElement*>(grid->itemAt(firstRow + row, 1));
        if (computing) {
            if (element)
                element->SetText(ZResourceManager::GetString(ComputingText));
            continue;
        }
        // An entry that is not valid normally leaves its row untouched, so the last figure stays
        // readable. When no point was counted it falls through instead and is cleared below.
        if (entry >= list.size() || (!list.at(entry).IsValid() && !noneCounted)) {
            // A row left as it was keeps a figure, never the word of a pass that has ended.
            if (element && element->GetText() == ZResourceManager::GetString(ComputingText))
                element->SetText(QString());
            continue;
        }
        // Everything but the count is blanked if its entry is not valid or the count is 0; the
        // count row always gets a text, at least "0".
        const bool figure = entry == ZDataStatistics::Count || (list.at(entry).IsValid() && !countZero);
        if (element)
            element->SetText(figure ? TableValueText(entry, list.at(entry), format) : QString());
    }
    UpdateLabelAnchor();
    // Measured again after the texts, because a longer figure needs a wider box.
    attachable->SetBoxSize(box->effectiveSizeHint(Qt::PreferredSize));
}

// The table and the separate statistics overlays take turns. Switching the table on removes
// overlays once the table stands; switching it off hides the table and then lets
// ShowSelectedStatisticsChanged work out the overlays, with its own table refill skipped because
// the flag is already off.
void VNMeasurementDataRenderer::ShowTabularStatisticsChanged()
{
    if (GetShowTabularStatistics()) {
        ShowTabularStatisticsAnnotation();
        DeleteStatisticsOverlays(false, true);
    } else {
        HideTabularStatisticsAnnotation();
        ShowSelectedStatisticsChanged();
    }
}

// A different choice of statistics means different rows, so the table is refilled, not just
// updated. The restacking follows with or without a table, as the base's part may have changed
// what this renderer displays.
void VNMeasurementDataRenderer::ShowSelectedStatisticsChanged()
{
    VNTwoDimensionDataRender::ShowSelectedStatisticsChanged();
    if (mTabularStatisticsAnnotation && GetShowTabularStatistics()) {
        FillTabularStatistics();
        if (ZAttachableAnnotation* table = mTabularStatisticsAnnotation->GetAnnotation())
            table->SetAnchorValue(GetLabelAnchor(), true, true);
    }
    if (ZGraphVisualLayerer* layerer = GetLayerer())
        layerer->RestackItems(this);
}

bool VNMeasurementDataRenderer::ReadStatisticsList(ZCheckListWithStateType& list) const
{
    ZPlotArea* plotArea = GetPlotArea();
    IPlotAreaOwner* display = plotArea ? plotArea->GetOwner() : nullptr;
    if (!display)
        return false;
    display->StatisticsListCopy(list);
    // Callers write to the last check at size minus 1, so an empty list has to be refused here;
    // its index would be -1.
    return !list.mNames.isEmpty();
}

void VNMeasurementDataRenderer::ApplyStatisticsList(const ZCheckListWithStateType& list)
{
    if (ZPlotArea* plotArea = GetPlotArea())
        static_cast<IPlotAreaUndoableControls*>(plotArea)->SetStatistics(list);
}

// The table's check is the last in the list: with six names it is index 5. The other checks go
// back as they were copied, so single statistics keep their choice.
void VNMeasurementDataRenderer::RemoveTabularStatistics()
{
    ZCheckListWithStateType list;
    if (!ReadStatisticsList(list))
        return;
    list.mChecks[list.mNames.size() - 1] = false;
    list.mState = false;
    ApplyStatisticsList(list);
}

void VNMeasurementDataRenderer::ToggleVisualStatistics()
{
    ZCheckListWithStateType list;
    if (!ReadStatisticsList(list))
        return;
    // The new state is the opposite of the renderer's own flag, not of the check in the copied
    // list. The list's state is set to true in both directions, unlike in RemoveTabularStatistics.
    list.mChecks[list.mNames.size() - 1] = !GetShowTabularStatistics();
    list.mState = true;
    list.mIndex = -1;
    ApplyStatisticsList(list);
}

// Context menu

void VNMeasurementDataRenderer::WatchAnnotationContextMenu(ZAnnotationToolBase* annotation, bool watch)
{
    ZSmartToolBox* box
        = annotation && annotation->GetAnnotation() ? annotation->GetAnnotation()->GetBox() : nullptr;
    if (!box)
        return;
    // A second subscription of the same handler is ignored.
    const ZTwoArgDelegate handler(this, &VNMeasurementDataRenderer::OnAnnotationContextMenu);
    if (watch)
        box->ContextMenuRequested.AddHandler(handler);
    else
        box->ContextMenuRequested.RemoveHandler(handler);
}

// The menu opens only if the annotation chosen below has the focus and there is a workspace to
// show it. Otherwise the event is ignored, which lets Qt offer it to the items underneath; a null
// event is tolerated on both paths.
void VNMeasurementDataRenderer::OnAnnotationContextMenu(QGraphicsSceneContextMenuEvent* event, ZSmartToolBox*)
{
    ZAnnotationToolBase* annotation = nullptr;
    if (mAreaUnderCurveAnnotation && mAreaUnderCurveAnnotation->GetAnnotation())
        annotation = mAreaUnderCurveAnnotation;
    else if (mTabularStatisticsAnnotation && mShowTabularStatistics
        && mTabularStatisticsAnnotation->GetAnnotation())
        annotation = mTabularStatisticsAnnotation;
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!annotation || !annotation->GetAnnotation()->HasFocus() || !workspace) {
        if (event)
            event->ignore();
        return;
    }
    // The adapter joins the renderer only if one exists, so the menu covers one object or two. The
    // list holds plain pointers and the renderer goes on owning the adapter.
    QList<QObject*> objects { this };
    if (mNumberFormatAdapter)
        objects.append(mNumberFormatAdapter.get());
    workspace->ShowPropertyContextMenu(objects);
    if (event)
        event->accept();
}
