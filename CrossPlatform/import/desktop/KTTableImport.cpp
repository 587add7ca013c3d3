/*
 * Turns an older table into one table item. ReadSettings notes for each column whether it shows
 * the independent column, and WriteItems combines these flags with the sources by position. It
 * first looks for one shared independent column and then adds the data columns of the sources
 * behind it.
 */
#include "CrossPlatform/import/desktop/KTTableImport.h"

#include "CrossPlatform/import/desktop/KTDataImport.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/items/TableItem.h"

#include <QDebug>
#include <QDomElement>

#include <algorithm>

namespace {
constexpr uint16_t KtTableColumnChild = 1000;
constexpr uint16_t KtTableIndependentRecord = 1007;
constexpr int KtTableAlignedMode = 3;
} // namespace

const QUuid KTTableImport::FixedDataSetId(QStringLiteral("{dda94ba9-0a86-441f-bf48-b4db4dbf23e8}"));

KTTableImport::KTTableImport(const QRectF& pageRect, const KT19ExperimentImport& importer)
    : KTDataDisplayImport(pageRect, importer)
{
}

void KTTableImport::ReadSettings(Compartment& settings)
{
    for (int32_t n = 1;; ++n) {
        std::unique_ptr<Compartment> column = KTRead::Child(settings, KtTableColumnChild, n);
        if (!column)
            break;
        // Tested before adding, so the list cannot grow past the limit; the loop otherwise ends at
        // the first missing column.
        if (int32_t(mIndependent.size()) == MaximumSources) {
            qDebug().noquote() << "KTTableImport : a table keeps only" << MaximumSources << "columns";
            break;
        }
        mIndependent.push_back(KTRead::Bool(*column, KtTableIndependentRecord));
    }
}

void KTTableImport::WriteItems(QDomElement& page)
{
    VelmarinImportHelper::TableItem table;
    int count = 0;
    // Flags and sources are separate lists, so only positions present in both are used.
    const size_t columns = std::min(mIndependent.size(), mSources.size());
    for (size_t i = 0; i < columns; ++i) {
        const KTDataImport* source = FindSource(int32_t(i));
        if (!mIndependent[i] || !source)
            continue;
        // The first flagged column whose source starts with header number 1 supplies the shared
        // input and ends the search, so there is at most one.
        if (!source->GetColumns().empty() && source->GetColumns().front().mHeaderNumber == 1) {
            VelmarinImportHelper::BundleInput input;
            input.mDataSetId = FixedDataSetId;
            input.mConverterBaseUnit = source->GetUnitId(0);
            input.mConverterUnit = ColumnUnit(*source, 0);
            table.AddInput(input);
            count = 1;
            break;
        }
        if (source->IsAligner())
            table.mBundle.mAlignmentMode = KtTableAlignedMode;
    }
    for (size_t i = 0; i < columns; ++i) {
        const KTDataImport* source = FindSource(int32_t(i));
        if (!source)
            continue;
        const int32_t dataColumns = int32_t(source->GetColumns().size());
        const bool independentShared
            = !source->GetColumns().empty() && source->GetColumns().front().mHeaderNumber == 1;
        // A first column with header number 1 is left out for each source, as the shared input
        // stands for it. Two sources of time and value give data indexes 1 and 2 after a shared
        // column, or 0 and 1 without one.
        for (int32_t j = independentShared ? 1 : 0; j < dataColumns; ++j) {
            VelmarinImportHelper::BundleInput input = MakeColumnInput(int32_t(i), j);
            input.mIndex = count++;
            table.AddInput(input);
        }
    }
    table.SetToolBarShownWhenLocked(mToolBarShownWhenLocked);
    table.SetRect(OnPage(mPageRect));
    table.Save(page);
}
