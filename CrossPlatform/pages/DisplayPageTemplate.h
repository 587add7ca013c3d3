#pragma once
#include "CrossPlatform/pages/DisplayPluginInfo.h"

#include <QList>
#include <QRectF>
#include <QString>

class DisplayPluginDatabase;
class QByteArray;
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
    // Layout files larger than this, or with more displays, are refused.
    static constexpr int MaxLayoutFileBytes = 256 * 1024;
    static constexpr int MaxEntries = 32;

    QList<DisplayPageTemplateEntry> mEntries;
    // The localised name.
    QString mName;
    // The layout's identifier and key.
    QString mType;
    QString mImagePath;

    // Copies entry index; nothing for an index out of range.
    void GetEntry(int index, DisplayPageTemplateEntry& entry) const;
    // Some entry's display accepts the data-source type.
    bool AcceptsSourceType(int type) const;

    // Writes the layout under the page-layout drag format.
    void ToMimeData(QMimeData& mime) const;
    // True when the drag data holds a whole layout: its entries whose bounds are finite fractions of
    // the page and whose kind is registered, each with the registry's record, in order. False, the
    // layout untouched, for data without the format or a damaged stream.
    bool FromMimeData(const QMimeData& mime);
    bool FromBytes(const QByteArray& bytes);

    // Reads a layout file's bytes, its kinds looked up in the registry given; the preview image lies
    // in folder. False, the layout untouched, for a file that is malformed, too large, lacks "Image"
    // or "DisplayElements", or places a display that is not registered or bounds that are no
    // fractions of the page.
    bool ReadLayout(const QByteArray& bytes, const QString& folder, const QString& name,
        const DisplayPluginDatabase& registry);
};
