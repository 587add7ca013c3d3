// Feeds arbitrary bytes to the reader of dragged list indices, as a drop from anywhere delivers them.
#include "framework/core/selection/DraggedIndices.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QList<int> indices;
    const int itemCount = int(size % 300);
    if (DecodeDraggedIndices(bytes, itemCount, indices)) {
        for (int index : indices) {
            if (index < 0 || index >= itemCount)
                __builtin_trap();
        }
        ForwardMoveList(indices, itemCount / 2);
        ReverseMoveList(indices, itemCount / 2);
    }
    return 0;
}
