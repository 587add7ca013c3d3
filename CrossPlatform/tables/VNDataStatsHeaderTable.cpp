/*
 * Bands the statistics names in clear and half-transparent grey, and supplies that grey to the
 * value rows too.
 */
#include "CrossPlatform/tables/VNDataStatsHeaderTable.h"

#include <QColor>

VNDataStatsHeaderTable::VNDataStatsHeaderTable(QGraphicsItem* parent)
    : ZDataStatsHeaderTable(parent)
{
    SetAlternatingRowColors(Qt::transparent, EvenRowColor());
    SetAlternatingRowsEnabled(true);
}

QColor VNDataStatsHeaderTable::EvenRowColor()
{
    return QColor(150, 150, 150, 100);
}
