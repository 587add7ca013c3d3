#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportRemapping.h"

#include <QGraphicsWidget>

namespace ZTableSupport {
void DropRecord(CellRecord& record)
{
    if (record.ownsWidget)
        delete record.widget;
    if (record.ownsObject)
        delete record.object;
    record.widget = nullptr;
    record.object = nullptr;
}
} // namespace ZTableSupport
