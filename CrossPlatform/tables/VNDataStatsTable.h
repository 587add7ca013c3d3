#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsTable.h"

// The statistics values under the table display's columns, on alternating grey and clear rows. It
// keeps nothing in the document. Owned by the table display; GUI thread.
class VNDataStatsTable : public ZDataStatsTable
{
    Q_OBJECT

public:
    VNDataStatsTable(QGraphicsItem* parent, ZData::IDataBundle* bundle);

    void Save(QDomElement&) override { }
    void Load(QDomElement&) override { }
};
