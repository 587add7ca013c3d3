/*
 * Reads the records of a histogram display and builds a single HistogramItem from them.
 * ReadSettings hands the settings to ReadPlots, which comes back through ReadPlot for each plot;
 * that fills a PlotRecord and adds a BinRecord to mBins. BuildItems turns both lists into one plot
 * area and WriteItems saves the item, so the settings have to be read first.
 */
#include "CrossPlatform/import/desktop/KTHistogramImport.h"

#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/HistogramItem.h"

#include <QColor>
#include <QDomElement>

namespace {

enum KtHistogramRecord : uint16_t {
    KtHistogramFirstBinMode = 1002,
    KtHistogramSecondBinMode = 1003,
    KtHistogramIndependentMinimum = 1043,
    KtHistogramIndependentMaximum = 1044,
    KtHistogramDependentMaximum = 1046,
    KtHistogramBinWidth = 1056
};

} // namespace

KTHistogramImport::KTHistogramImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTGraphImport(pageRect, importer)
{
}

KTHistogramImport::~KTHistogramImport() = default;

void KTHistogramImport::ReadSettings(Compartment& settings)
{
    ReadPlots(settings);
}

void KTHistogramImport::ReadPlot(Compartment& plot, int32_t, PlotRecord& record)
{
    record.mIndependentMinimum = KTRead::DoubleOr(plot, KtHistogramIndependentMinimum);
    record.mIndependentMaximum = KTRead::DoubleOr(plot, KtHistogramIndependentMaximum);
    // No record is read for the lower end; BuildItems likewise starts the axis at 0.
    record.mDependentMinimum = 0.0;
    record.mDependentMaximum = KTRead::DoubleOr(plot, KtHistogramDependentMaximum);
    BinRecord bins;
    bins.mFirstMode = KTRead::Bool(plot, KtHistogramFirstBinMode);
    bins.mSecondMode = KTRead::Bool(plot, KtHistogramSecondBinMode);
    bins.mWidth = KTRead::DoubleOr(plot, KtHistogramBinWidth, 1.0);
    mBins.push_back(bins);
}

std::unique_ptr<VelmarinImportHelper::HistogramItem> KTHistogramImport::BuildItems() const
{
    VelmarinImportHelper::HistogramPlotArea area(int(mPlots.size()));
    QList<QColor> colours;
    // The area is sized for every plot and i stays the plot's position, so a plot whose source was
    // not imported leaves a gap and does not shift the axes after it.
    for (int32_t i = 0; i < int32_t(mPlots.size()); ++i) {
        if (!FindPlotSource(i))
            continue;
        const PlotRecord& plot = mPlots[size_t(i)];
        QColor colour;
        area.AddBundle(i, MakePlotBundle(i, &colour));
        colours.append(colour);
        area.SetIndependentRange(plot.mIndependentMinimum, plot.mIndependentMaximum);
        area.SetAxisRange(i, 0.0, plot.mDependentMaximum);
    }
    area.mColours = colours;
    // The first plot's bins apply even when its source was not imported. Without plots the area
    // keeps its own defaults.
    if (!mBins.empty()) {
        area.mFirstBinModeFlag = mBins.front().mFirstMode;
        area.mSecondBinModeFlag = mBins.front().mSecondMode;
        area.mBinWidth = mBins.front().mWidth;
    }
    auto item = std::make_unique<VelmarinImportHelper::HistogramItem>();
    item->AddPlotArea(area);
    item->SetRect(OnPage(mPageRect));
    item->SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
    return item;
}

void KTHistogramImport::WriteItems(QDomElement& page)
{
    BuildItems()->Save(page);
}
