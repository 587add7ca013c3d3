/*
 * Reads the plots of an older spectrum display and writes them as one item with a single plot
 * area. The plot loop and the source lookup come from the graph import; ReadPlot is overridden
 * because the ranges lie in other records.
 */
#include "CrossPlatform/import/desktop/KTFFTImport.h"

#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/FFTItem.h"

#include <QDomElement>

namespace {

enum KtSpectrumRecord : uint16_t {
    KtFFTIndependentMinimum = 25,
    KtFFTIndependentMaximum = 26,
    KtFFTDependentMinimum = 33,
    KtFFTDependentMaximum = 34
};

} // namespace

KTFFTImport::KTFFTImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTGraphImport(pageRect, importer)
{
}

KTFFTImport::~KTFFTImport() = default;

// Only the plots are read, so the split direction and layout of the base class keep their initial
// values.
void KTFFTImport::ReadSettings(Compartment& settings)
{
    ReadPlots(settings);
}

void KTFFTImport::ReadPlot(Compartment& plot, int32_t, PlotRecord& record)
{
    record.mIndependentMinimum = KTRead::DoubleOr(plot, KtFFTIndependentMinimum);
    record.mIndependentMaximum = KTRead::DoubleOr(plot, KtFFTIndependentMaximum);
    record.mDependentMinimum = KTRead::DoubleOr(plot, KtFFTDependentMinimum);
    record.mDependentMaximum = KTRead::DoubleOr(plot, KtFFTDependentMaximum);
}

std::unique_ptr<VelmarinImportHelper::FFTItem> KTFFTImport::BuildItems() const
{
    // One axis per plot, whether its source is found or not, keeps plot i on axis i: if plot 1 of
    // 3 has no source, plot 2 still goes to axis 2 and axis 1 gets no bundle.
    VelmarinImportHelper::FFTPlotArea area(int(mPlots.size()));
    for (int32_t i = 0; i < int32_t(mPlots.size()); ++i) {
        if (!FindPlotSource(i))
            continue;
        const PlotRecord& plot = mPlots[size_t(i)];
        area.AddBundle(i, MakePlotBundle(i));
        area.SetIndependentRange(plot.mIndependentMinimum, plot.mIndependentMaximum);
        area.SetAxisRange(i, plot.mDependentMinimum, plot.mDependentMaximum);
    }
    auto item = std::make_unique<VelmarinImportHelper::FFTItem>();
    item->AddPlotArea(area);
    item->SetRect(OnPage(mPageRect));
    item->SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
    return item;
}

void KTFFTImport::WriteItems(QDomElement& page)
{
    BuildItems()->Save(page);
}
