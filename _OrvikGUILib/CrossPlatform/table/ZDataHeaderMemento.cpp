/*
 * Builds the undo record of a removed header column: the base part receives the column number with
 * a fixed width of 50 and centred cells, the item pointers are stored as given.
 */
#include "_OrvikGUILib/CrossPlatform/table/ZDataHeaderMemento.h"

namespace {
ZTableSupport::ColumnRecord DefaultHeaderColumn()
{
    ZTableSupport::ColumnRecord record;
    record.width = 50.0;
    record.format.alignment = Qt::AlignCenter;
    return record;
}
} // namespace

ZDataHeaderMemento::ZDataHeaderMemento(int savedColumn, ZDataSelectorGraphicsItem* measurement,
    ZDataSelectorGraphicsItem* run, QObject* columnObject)
    : ZTableSupport::ColumnMemento(savedColumn, DefaultHeaderColumn())
    , measurementSelector(measurement)
    , runSelector(run)
    , columnObject(columnObject)
{
}
