// The drag data of a display kind and of a page layout, as a drop from any program delivers them.
#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    DisplayPluginInfo info;
    if (info.FromBytes(bytes)) {
        // Only registered kinds arrive, as the registry has them.
        DisplayPluginInfo registered;
        if (!DisplayPluginDatabase::Instance()->FindDisplay(info.mClassName, registered)
            || registered.mAcceptedSourceTypes != info.mAcceptedSourceTypes)
            __builtin_trap();
    }
    DisplayPageTemplate layout;
    if (layout.FromBytes(bytes) && layout.mEntries.size() > DisplayPageTemplate::MaxEntries)
        __builtin_trap();
    return 0;
}
