#pragma once
#include "CrossPlatform/pages/DisplayPluginInfo.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QMimeData;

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

    // Writes the layout under the page-layout drag format.
    void ToMimeData(QMimeData& mime) const;
    // True when the drag data holds a readable layout: its entries whose bounds are finite fractions
    // of the page and whose kind is registered, each with the registry's record, in order. False, the
    // layout untouched, for data without the format or a damaged stream.
    bool FromMimeData(const QMimeData& mime);

    // Reads entry index of the list; the outputs stay as they are for an index out of range.
    static void GetEntry(
        const QList<DisplayPageTemplateEntry>& entries, int index, QRectF& bounds, DisplayPluginInfo& info);
};
