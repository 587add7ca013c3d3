/*
 * Bands the statistics values with the grey taken from the name table, so both halves of a row
 * match.
 */
#include "CrossPlatform/tables/VNDataStatsTable.h"

#include "CrossPlatform/tables/VNDataStatsHeaderTable.h"

#include <QColor>

VNDataStatsTable::VNDataStatsTable(QGraphicsItem* parent, ZData::IDataBundle* bundle)
    : ZDataStatsTable(parent, bundle)
{
    SetAlternatingRowColors(Qt::transparent, VNDataStatsHeaderTable::EvenRowColor());
    SetAlternatingRowsEnabled(true);
}
