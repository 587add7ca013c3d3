/*
 * Writes one digits item per source, each with an equal share of the display's area, side by side
 * unless the settings set the stacked flag.
 */
#include "CrossPlatform/import/desktop/KTDigitsImport.h"

#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/DigitsItem.h"

#include <QDomElement>

namespace {
constexpr uint16_t KtDigitsStackedRecord = 104;
} // namespace

KTDigitsImport::KTDigitsImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTDataDisplayImport(pageRect, importer)
{
}

void KTDigitsImport::ReadSettings(Compartment& settings)
{
    mStacked = KTRead::Bool(settings, KtDigitsStackedRecord);
}

void KTDigitsImport::WriteItems(QDomElement& page)
{
    // Sources that were not imported count too: each keeps its share of the area and is written
    // with a default input, so the other items do not grow or move.
    const int count = int(mSources.size());
    for (int i = 0; i < count; ++i) {
        VelmarinImportHelper::BundleInput input = MakeInput(i);
        // The program's digits show one value each: every input is the first of its item.
        input.mIndex = 0;
        VelmarinImportHelper::DigitsItem item;
        item.SetRect(PartOf(mPageRect, i, count, mStacked));
        item.SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
        item.AddInput(input);
        item.Save(page);
    }
}
