#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMemento.h"

class QObject;
class ZDataSelectorGraphicsItem;

// A removed header column's items: its measurement selector, run selector and column object, kept
// so that undoing the removal brings back the very same objects. The header releases or deletes them
// (ZDataHeaderTable::ReleaseColumnMemento); the memento itself deletes nothing. GUI thread.
class ZDataHeaderMemento : public ZTableSupport::ColumnMemento
{
public:
    ZDataHeaderMemento(int savedColumn, ZDataSelectorGraphicsItem* measurement,
        ZDataSelectorGraphicsItem* run, QObject* columnObject);

    ZDataSelectorGraphicsItem* measurementSelector = nullptr;
    ZDataSelectorGraphicsItem* runSelector = nullptr;
    QObject* columnObject = nullptr;
};
