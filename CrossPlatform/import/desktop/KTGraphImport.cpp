/*
 * Reads the plots of an older graph display and regroups them into graph items. ReadPlots pairs
 * each plot with the source at the same position, so the sources have to be read before the
 * settings. BuildItems takes the plots in order and compares the columns of each with those of
 * earlier plots, to choose between an existing axis, a new axis, a new plot area and a new item.
 * WriteItems then shares the display's area among the resulting items and saves them.
 */
#include "CrossPlatform/import/desktop/KTGraphImport.h"

#include "CrossPlatform/import/desktop/KTDataImport.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/DataBundle.h"
#include "CrossPlatform/import/items/GraphItem.h"

#include <QColor>
#include <QDebug>
#include <QDomElement>

namespace {

enum KtGraphRecordId : uint16_t {
    KtGraphSplitRecord = 2,
    KtGraphLayoutRecord = 4,
    KtGraphPlotChild = 1000,
    KtGraphIndependentMinimum = 1052,
    KtGraphIndependentMaximum = 1053,
    KtGraphDependentMinimum = 1054,
    KtGraphDependentMaximum = 1055
};
constexpr int KtGraphAlignedMode = 3;

// Name and units decide. BuildItems asks for the header number on the independent column only, so
// dependent columns with different header numbers can still match.
bool KtSameColumn(const KTDataImport::Column& a, const KTDataImport::Column& b, bool withHeader)
{
    return a.mName == b.mName && a.mUnits == b.mUnits && (!withHeader || a.mHeaderNumber == b.mHeaderNumber);
}

} // namespace

KTGraphImport::KTGraphImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTDataDisplayImport(pageRect, importer)
{
}

KTGraphImport::~KTGraphImport() = default;

void KTGraphImport::ReadSettings(Compartment& settings)
{
    mSplitDirection = KTRead::IntOr(settings, KtGraphSplitRecord, 0);
    mLayout = KTRead::IntOr(settings, KtGraphLayoutRecord, 0);
    ReadPlots(settings);
}

void KTGraphImport::ReadPlots(Compartment& settings)
{
    // A plot is kept even without a source, so its position in mPlots stays its number in the file
    // less one.
    for (int32_t n = 1;; ++n) {
        std::unique_ptr<Compartment> plot = KTRead::Child(settings, KtGraphPlotChild, n);
        if (!plot)
            break;
        if (n > MaximumPlots) {
            qDebug().noquote() << "KTGraphImport : a display keeps only" << MaximumPlots << "plots";
            break;
        }
        PlotRecord record;
        // A plot beyond the sources shown names none.
        if (size_t(n - 1) < mSources.size())
            record.mSource = mSources[size_t(n - 1)];
        else
            record.mSource = SourceReference();
        ReadPlot(*plot, n - 1, record);
        mPlots.push_back(record);
    }
}

void KTGraphImport::ReadPlot(Compartment& plot, int32_t, PlotRecord& record)
{
    record.mIndependentMinimum = KTRead::DoubleOr(plot, KtGraphIndependentMinimum);
    record.mIndependentMaximum = KTRead::DoubleOr(plot, KtGraphIndependentMaximum);
    record.mDependentMinimum = KTRead::DoubleOr(plot, KtGraphDependentMinimum);
    record.mDependentMaximum = KTRead::DoubleOr(plot, KtGraphDependentMaximum);
}

// An empty name marks a plot without a source and is answered here without asking the importer.
KTDataImport* KTGraphImport::FindPlotSource(int32_t position) const
{
    if (position < 0 || size_t(position) >= mPlots.size())
        return nullptr;
    const SourceReference& reference = mPlots[size_t(position)].mSource;
    return reference.mName.isEmpty() ? nullptr : FindSource(reference);
}

// Input 0 is the independent axis and input 1 the dependent one, both from the plot's run. Without
// a source the bundle is returned empty and colour is left untouched.
VelmarinImportHelper::DataBundle KTGraphImport::MakePlotBundle(int32_t position, QColor* colour) const
{
    VelmarinImportHelper::DataBundle bundle;
    const KTDataImport* source = FindPlotSource(position);
    if (!source)
        return bundle;
    const uint32_t run = mPlots[size_t(position)].mSource.mRun;
    for (int32_t axis = 0; axis < 2; ++axis) {
        VelmarinImportHelper::BundleInput input;
        input.mIndex = axis;
        input.mMeasurementId = AxisMeasurement(*source, axis);
        input.mDataSetId = DataSetEuid(*source, run);
        input.mConverterBaseUnit = source->GetUnitId(axis);
        input.mConverterUnit = ColumnUnit(*source, axis);
        bundle.AddInput(input);
    }
    if (source->IsAligner())
        bundle.mAlignmentMode = KtGraphAlignedMode;
    if (colour) {
        *colour = Qt::black;
        // The first value set of the run gives the colour, the same one DataSetEuid picks; black
        // remains when the source has no such run.
        for (const KTDataImport::ValueSet& values : source->GetValueSets())
            if (uint32_t(values.mRunNumber) == run) {
                *colour = QColor::fromRgb(values.mColor);
                break;
            }
    }
    return bundle;
}

// Say the layout overlays. Temperature 1 over time starts an item; the same columns in another run
// go onto the axis that shows them; temperature 2 over the same time in the same units gets an
// axis beside it; pressure over the same time gets a plot area of its own in that item. In other
// layouts the second and third get their own area too. A plot whose independent column matches no
// earlier plot starts a new item.
std::vector<std::unique_ptr<VelmarinImportHelper::GraphItem>> KTGraphImport::BuildItems() const
{
    using VelmarinImportHelper::GraphItem;
    using VelmarinImportHelper::GraphPlotArea;
    std::vector<std::unique_ptr<GraphItem>> items;
    std::vector<int32_t> handled;
    for (int32_t p = 0; p < int32_t(mPlots.size()); ++p) {
        const PlotRecord& plot = mPlots[size_t(p)];
        const KTDataImport* source = FindPlotSource(p);
        // Only plots with exactly two columns get into handled, so below, other is not null and
        // has both columns.
        if (!source || source->GetColumns().size() != 2)
            continue;
        const KTDataImport::Column& x = source->GetColumns()[0];
        const KTDataImport::Column& y = source->GetColumns()[1];
        bool sameBoth = false;
        bool anySameIndependent = false;
        bool anySameUnits = false;
        for (int32_t q : handled) {
            const KTDataImport* other = FindPlotSource(q);
            const bool sameIndependent = KtSameColumn(other->GetColumns()[0], x, true);
            if (sameIndependent && KtSameColumn(other->GetColumns()[1], y, false)) {
                sameBoth = true;
                break;
            }
            anySameIndependent = anySameIndependent || sameIndependent;
            // Equal units count only on a plot that also shares the independent column.
            anySameUnits = anySameUnits || (sameIndependent && other->GetColumns()[1].mUnits == y.mUnits);
        }
        // Added after the comparison, so that a plot is not compared with itself.
        handled.push_back(p);
        QColor colour;
        VelmarinImportHelper::DataBundle bundle = MakePlotBundle(p, &colour);
        bundle.mColour = colour;
        if (sameBoth && IsOverlayLayout()) {
            // The same curve of another run: onto the axis that shows it.
            for (std::unique_ptr<GraphItem>& item : items)
                for (GraphPlotArea& area : item->mPlotAreas) {
                    if (!area.SharesIndependentMeasurement(bundle))
                        continue;
                    // The break leaves only the axis loop: an area gets the bundle once, on its
                    // first matching axis, and the remaining areas are still searched.
                    for (int k = 0; k < area.GetAxisCount(); ++k)
                        if (area.SharesDependentMeasurement(k, bundle)) {
                            area.SetIndependentRange(plot.mIndependentMinimum, plot.mIndependentMaximum);
                            area.SetAxisRange(k, plot.mDependentMinimum, plot.mDependentMaximum);
                            area.AddBundle(k, bundle);
                            break;
                        }
                }
        } else if (!sameBoth && anySameIndependent && anySameUnits && IsOverlayLayout()) {
            // Another measurement of the same units: an axis of its own beside the others.
            for (std::unique_ptr<GraphItem>& item : items)
                for (GraphPlotArea& area : item->mPlotAreas) {
                    bool converts = false;
                    for (int k = 0; k < area.GetAxisCount() && !converts; ++k)
                        converts = area.SharesDependentConversion(k, bundle);
                    if (!area.SharesIndependentMeasurement(bundle) || !converts)
                        continue;
                    // Taken before AddAxis, the count is the index of the axis to come: with one
                    // axis there, the new one is 1.
                    const int axis = area.GetAxisCount();
                    area.AddAxis();
                    area.SetIndependentRange(plot.mIndependentMinimum, plot.mIndependentMaximum);
                    area.SetAxisRange(axis, plot.mDependentMinimum, plot.mDependentMaximum);
                    area.AddBundle(axis, bundle);
                    // Ends the search within this item, which so gains at most one axis for the
                    // plot.
                    break;
                }
        } else if (sameBoth || anySameIndependent) {
            for (std::unique_ptr<GraphItem>& item : items) {
                // The first area can speak for the whole item, since a further area is added only
                // when its bundle shares the first one's independent measurement.
                if (item->mPlotAreas.isEmpty()
                    || !item->mPlotAreas.first().SharesIndependentMeasurement(bundle))
                    continue;
                GraphPlotArea area(1);
                area.AddBundle(0, bundle);
                area.SetIndependentRange(plot.mIndependentMinimum, plot.mIndependentMaximum);
                area.SetAxisRange(0, plot.mDependentMinimum, plot.mDependentMaximum);
                item->AddPlotArea(area);
                break;
            }
        } else {
            GraphPlotArea area(1);
            area.AddBundle(0, bundle);
            area.SetIndependentRange(plot.mIndependentMinimum, plot.mIndependentMaximum);
            area.SetAxisRange(0, plot.mDependentMinimum, plot.mDependentMaximum);
            auto item = std::make_unique<GraphItem>();
            item->AddPlotArea(area);
            // The whole display area for now; WriteItems replaces it once the number of items is
            // known.
            item->SetRect(OnPage(mPageRect));
            item->SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
            items.push_back(std::move(item));
        }
    }
    return items;
}

void KTGraphImport::WriteItems(QDomElement& page)
{
    std::vector<std::unique_ptr<VelmarinImportHelper::GraphItem>> items = BuildItems();
    const int count = int(items.size());
    for (int i = 0; i < count; ++i) {
        // A split direction other than SideBySide stacks the items. A single item keeps the full
        // area without a gap.
        items[size_t(i)]->SetRect(PartOf(mPageRect, i, count, mSplitDirection != SideBySide));
        items[size_t(i)]->SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
        items[size_t(i)]->Save(page);
    }
}
