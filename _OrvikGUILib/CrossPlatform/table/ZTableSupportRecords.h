#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportCellInfo.h"

#include <QString>

class QGraphicsWidget;
class QObject;

// The plain records a table section stores under its keys; a missing record reads as these
// defaults. Values; GUI thread.
namespace ZTableSupport {
// Display format of a column. alignmentMode: 0 use alignment, 1 left, 2 centre, 3 right, 4 on the
// decimal separator.
struct CellFormat
{
    int alignment = 132; // Qt::AlignCenter
    int alignmentMode = 0;
    bool editable = false;
    bool decimalAlignment = false;
    bool wordWrap = false;
};

struct CellRecord
{
    QGraphicsWidget* widget = nullptr;
    QString text;
    CellInfo info;
    QObject* object = nullptr;
    bool ownsWidget = true;
    bool ownsObject = true;
    ZTextValue value;
};

struct ColumnRecord
{
    double width = 50.0;
    bool userSized = false;
    // x from the cell's left edge at which decimal separators line up; -1 with nothing to measure.
    double decimalOffset = 0.0;
    CellInfo info;
    CellFormat format;
};

struct RowRecord
{
    double height = 25.0;
    bool userSized = false;
    CellInfo info;
};
} // namespace ZTableSupport
