/*
 * Turns one meter display into a separate MeterItem for each source. ReadSettings must run before
 * WriteItems, because the stacked flag it reads goes to PartOf with the index and count that pick
 * each item's share of the page rectangle.
 */
#include "CrossPlatform/import/desktop/KTMeterImport.h"

#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/MeterItem.h"

#include <QDomElement>

namespace {
constexpr uint16_t KtMeterStackedRecord = 104;
} // namespace

KTMeterImport::KTMeterImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTDataDisplayImport(pageRect, importer)
{
}

void KTMeterImport::ReadSettings(Compartment& settings)
{
    mStacked = KTRead::Bool(settings, KtMeterStackedRecord);
}

void KTMeterImport::WriteItems(QDomElement& page)
{
    // With no sources the loop does not run and the page gets no item.
    const int count = int(mSources.size());
    for (int i = 0; i < count; ++i) {
        // The input keeps the place its source had in the older meter.
        const VelmarinImportHelper::BundleInput input = MakeInput(i);
        VelmarinImportHelper::MeterItem item;
        item.SetRect(PartOf(mPageRect, i, count, mStacked));
        item.SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
        item.AddInput(input);
        item.Save(page);
    }
}
