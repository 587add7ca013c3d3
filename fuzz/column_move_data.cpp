// Feeds arbitrary bytes to the reader of a dragged block of table columns, as a drop from anywhere
// delivers them.
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportColumnMoveData.h"

#include <QMimeData>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QMimeData mime;
    mime.setData(ZTableSupport::ColumnMoveFormat(),
        QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    const int columnCount = int(size % 40);
    QPair<int, int> columns(-1, -1);
    if (ZTableSupport::ReadColumnMoveData(mime, columns, columnCount)) {
        if (columns.first < 0 || columns.first > columns.second || columns.second >= columnCount)
            __builtin_trap();
    }
    return 0;
}
