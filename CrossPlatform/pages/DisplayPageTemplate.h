#pragma once
#include "CrossPlatform/pages/DisplayPluginInfo.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// One display of a page layout: its place as fractions of the page and the kind placed there.
struct DisplayPageTemplateEntry
{
    QRectF mBounds;
    DisplayPluginInfo mInfo;
};

// One page layout: a page filled with an arrangement of displays.
class DisplayPageTemplate
{
public:
    // The eight layout files, in registry order.
    static const QStringList& LayoutFileNames();

    QList<DisplayPageTemplateEntry> mEntries;
    QString mName;
    // The layout's identifier and key.
    QString mType;
    QString mImagePath;

    // Reads entry index of the list; the outputs stay as they are for an index out of range.
    static void GetEntry(
        const QList<DisplayPageTemplateEntry>& entries, int index, QRectF& bounds, DisplayPluginInfo& info);
};
