// A page layout file beside the program, read against the display registry.
#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"

#include <cstddef>
#include <cstdint>

#include <cmath>

// Reads the bytes as a layout with a fixed folder and name; a refused input ends the run, while an
// accepted one must keep to the entry limit and give its entries sizes from 0 to 1, both included.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    DisplayPageTemplate layout;
    if (!layout.ReadLayout(
            bytes, QStringLiteral("/layouts"), QStringLiteral("Layout"), *DisplayPluginDatabase::Instance()))
        return 0;
    if (layout.mEntries.size() > DisplayPageTemplate::MaxEntries)
        __builtin_trap();
    for (const DisplayPageTemplateEntry& entry : layout.mEntries) {
        const QRectF& bounds = entry.mBounds;
        // A NaN width would pass both range comparisons, so it needs the finite test.
        if (!std::isfinite(bounds.width()) || bounds.width() < 0 || bounds.width() > 1 || bounds.height() < 0
            || bounds.height() > 1)
            __builtin_trap();
    }
    return 0;
}
