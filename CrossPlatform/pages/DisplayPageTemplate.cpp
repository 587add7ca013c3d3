#include "CrossPlatform/pages/DisplayPageTemplate.h"

const QStringList& DisplayPageTemplate::LayoutFileNames()
{
    static const QStringList names = { QStringLiteral("graphtable.xml"), QStringLiteral("graphdigits.xml"),
        QStringLiteral("twodigits.xml"), QStringLiteral("textgraph.xml"),
        QStringLiteral("twopanelstacked.xml"), QStringLiteral("twopanel.xml"),
        QStringLiteral("threepanel.xml"), QStringLiteral("fourpanel.xml") };
    return names;
}

void DisplayPageTemplate::GetEntry(
    const QList<DisplayPageTemplateEntry>& entries, int index, QRectF& bounds, DisplayPluginInfo& info)
{
    if (index < 0 || index >= entries.size())
        return;
    bounds = entries[index].mBounds;
    info = entries[index].mInfo;
}
