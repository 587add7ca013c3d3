/*
 * Turns the handheld's table window into one data table on a page. ReadTable gathers measurement
 * and run pairs into mInputs, the entries first and the columns after them. WriteItems then looks
 * each pair up through the importer and adds what it finds to the table's bundle. ReadTable has to
 * run first, and the data imports have to be findable by the time WriteItems runs.
 */
#include "CrossPlatform/import/handheld/HVXTableImport.h"

#include "CrossPlatform/import/handheld/HVXDataImport.h"
#include "CrossPlatform/import/handheld/HVXExperimentImport.h"
#include "CrossPlatform/import/handheld/HVXRead.h"
#include "CrossPlatform/import/items/TableItem.h"

#include <QDebug>
#include <QDomElement>

HVXTableImport::HVXTableImport(const HVXExperimentImport& importer)
    : HVXDataDisplayImport(QStringLiteral("VNDataTable"), importer)
{
}

void HVXTableImport::ReadTable(HVXTableCompartment& table)
{
    const int32_t entries = HVXRead::Clamp(HVXRead::Int(table, 3), MaximumColumns, "table entries");
    for (int32_t n = 1; n <= entries; ++n)
        mInputs.append(MatchInputs(HVXRead::Int(table, 4, n, -1), HVXRead::Int(table, 5, n, 0)));
    const int32_t columns = HVXRead::Clamp(HVXRead::Int(table, 6), MaximumColumns, "table columns");
    for (int32_t c = 1; c <= columns; ++c) {
        HVXTableColumnCompartment column;
        if (!HVXRead::Child(table, 7, c, column))
            continue;
        if (HVXRead::Int(column, 0) < 0 || HVXRead::Bool(column, 1))
            continue;
        mInputs.append(MatchInputs(HVXRead::Int(column, 4, 1, -1), 0));
    }
    // Entries and columns are clamped to 256 each, so together they can reach 512. The cut keeps
    // the front of the list, so columns are lost before entries are.
    if (mInputs.size() > MaximumColumns) {
        qDebug().noquote() << "HVXTableImport : the table shows" << MaximumColumns << "of its"
                           << mInputs.size() << "columns";
        mInputs = mInputs.mid(0, MaximumColumns);
    }
}

void HVXTableImport::WriteItems(QDomElement& page)
{
    VelmarinImportHelper::TableItem item;
    for (const Input& input : qAsConst(mInputs)) {
        const HVXDataImport* source = mImporter.FindDataImport(input.mSourceId);
        if (!source)
            continue;
        VelmarinImportHelper::BundleInput column;
        // Numbered by what the bundle holds, not by the loop, so a skipped source leaves no gap:
        // of three inputs whose second has no import, the others get 0 and 1.
        column.mIndex = item.mBundle.mInputs.size();
        column.mMeasurementId = source->GetMeasurementEuid();
        column.mDataSetId = source->GetRunEuid(input.mRunNumber);
        column.mConverterBaseUnit = source->GetFixedMinusOne();
        item.AddInput(column);
    }
    item.SetRect(mPageRect);
    item.Save(page);
}
