// Feeds arbitrary bytes to the reader of text pasted into table cells, as the clipboard delivers it
// from any program.
#include "_OrvikGUILib/CrossPlatform/table/ZTableSupportPastedText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int maxPieces = int(size % 7);
    const int maxLines = int(size % 11);
    const ZTableSupport::PastedText pasted = ZTableSupport::ReadPastedText(bytes, maxPieces, maxLines);
    if (pasted.lines.size() > maxLines || pasted.widest > maxPieces)
        __builtin_trap();
    for (const QStringList& line : pasted.lines)
        if (line.isEmpty() || line.size() > pasted.widest)
            __builtin_trap();
    return 0;
}
