// The code page's report of the open program's variables, "{count:nameLength,idLength;...}" followed by
// the names and identifiers run together, read into a helper of its own.
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BlocklyXMLExportImportHelper helper;
    helper.ReadVariableInfo(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    QString identifier;
    QString name;
    QString suggested;
    helper.NextPendingVariable(identifier, name, suggested);
    return 0;
}
