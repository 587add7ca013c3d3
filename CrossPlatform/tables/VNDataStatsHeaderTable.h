#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZDataStatsHeaderTable.h"

class QColor;

// The names of the table display's statistics rows, on the same alternating rows as the values.
// Owned by the table display; GUI thread.
class VNDataStatsHeaderTable : public ZDataStatsHeaderTable
{
    Q_OBJECT

public:
    explicit VNDataStatsHeaderTable(QGraphicsItem* parent);

    // The background of the even rows, counting from row 0; odd rows are clear.
    static QColor EvenRowColor();
};
