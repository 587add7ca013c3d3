/*
 * Reads an older oscilloscope's settings and turns them into one page item. ReadSettings has to
 * run first: it takes the independent range and the trigger values, then the plots, whose scale
 * indexes ReadPlot collects. BuildItems pairs those indexes with mPlots by position, and
 * WriteItems saves the item it builds.
 */
#include "CrossPlatform/import/desktop/KTScopeImport.h"

#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/ScopeItem.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>

namespace {

enum KtScopeRecord : uint16_t {
    KtScopeIndependentMinimum = 21,
    KtScopeIndependentMaximum = 22,
    KtScopeTriggerLevel = 23,
    KtScopeTriggerEnabled = 25,
    KtScopeOneShot = 28,
    KtScopeScaleIndex = 1017
};
// One volt per division where the channel names no scale.
constexpr int32_t KtScopeDefaultScaleIndex = 9;
constexpr double KtScopeHalfDivisions = 5.0;

} // namespace

KTScopeImport::KTScopeImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTGraphImport(pageRect, importer)
{
}

KTScopeImport::~KTScopeImport() = default;

// Index 14 is read as 11, the last entry, and -3 as 0, so the result can index VerticalScale
// directly.
int32_t KTScopeImport::HeldScaleIndex(int32_t index)
{
    const int32_t last = int32_t(VerticalScale.size()) - 1;
    if (index >= 0 && index <= last)
        return index;
    const int32_t held = std::clamp(index, 0, last);
    qDebug().noquote() << "KTScopeImport : scale index" << index << "is read as" << held;
    return held;
}

void KTScopeImport::ReadSettings(Compartment& settings)
{
    mIndependentMinimum = KTRead::DoubleOr(settings, KtScopeIndependentMinimum);
    mIndependentMaximum = KTRead::DoubleOr(settings, KtScopeIndependentMaximum);
    mTriggerLevel = KTRead::DoubleOr(settings, KtScopeTriggerLevel);
    mTriggerEnabled = KTRead::Bool(settings, KtScopeTriggerEnabled);
    mOneShot = KTRead::Bool(settings, KtScopeOneShot);
    ReadPlots(settings);
}

void KTScopeImport::ReadPlot(Compartment& plot, int32_t, PlotRecord&)
{
    // Added even when the plot names no scale, because BuildItems looks the index up by plot
    // position.
    mScaleIndexes.push_back(HeldScaleIndex(KTRead::IntOr(plot, KtScopeScaleIndex, KtScopeDefaultScaleIndex)));
}

std::unique_ptr<VelmarinImportHelper::ScopeItem> KTScopeImport::BuildItems() const
{
    VelmarinImportHelper::ScopePlotArea area(int(mPlots.size()));
    for (int32_t i = 0; i < int32_t(mPlots.size()); ++i) {
        // A channel without a source gets no bundle and no axis range; its position stays used up,
        // so later channels keep their own index.
        if (!FindPlotSource(i))
            continue;
        area.AddBundle(i, MakePlotBundle(i));
        area.SetIndependentRange(mIndependentMinimum, mIndependentMaximum);
        // Index 9 means 1.0 volt per division and an axis from -5 to 5; index 6 means 0.1 and -0.5
        // to 0.5.
        const double volts = VerticalScale[size_t(mScaleIndexes[size_t(i)])];
        area.SetAxisRange(i, -KtScopeHalfDivisions * volts, KtScopeHalfDivisions * volts);
    }
    auto item = std::make_unique<VelmarinImportHelper::ScopeItem>();
    item->mTriggerLevel = mTriggerLevel;
    item->mTriggerEnabled = mTriggerEnabled;
    item->mOneShotEnabled = mOneShot;
    item->AddPlotArea(area);
    item->SetRect(OnPage(mPageRect));
    item->SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
    return item;
}

void KTScopeImport::WriteItems(QDomElement& page)
{
    BuildItems()->Save(page);
}
