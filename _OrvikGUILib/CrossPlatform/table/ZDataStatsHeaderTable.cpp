/*
 * Keeps one row per ticked statistic and gives it the statistic's label; SetStatistics rebuilds
 * the rows and then fits the column to them.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsHeaderTable.h"

ZDataStatsHeaderTable::ZDataStatsHeaderTable(QGraphicsItem* parent)
    : ZTableSection(parent, true, true)
{
    AppendColumns(1);
    SetStretchColumns(true);
}

void ZDataStatsHeaderTable::SetStatistics(const ZTableSupport::StatisticsSelection& selection)
{
    mStatistics = selection;
    RemoveRows(0, GetRowCount());
    const int ticked = mStatistics.GetTickedIds().size();
    if (ticked > 0)
        AppendRows(ticked);
    // Measured only after the rows are rebuilt, since the widest cell is sought among the labels
    // of the new selection.
    SetColumnWidth(0, RequiredWidth(), false);
    update();
}

double ZDataStatsHeaderTable::RequiredWidth() const
{
    return GetWidestCellInColumn(0).first + 10.0;
}

QString ZDataStatsHeaderTable::GetCellText(int row, int) const
{
    const QList<int> ids = mStatistics.GetTickedIds();
    return row >= 0 && row < ids.size() ? mStatistics.GetLabel(ids.at(row)) : QString();
}
