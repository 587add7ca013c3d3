#pragma once
#include <QMetaType>
#include <QStringList>

// A property value for a choice among pictures: the chosen entry and one image file name per entry.
// A plain value; any thread.
class ZPixmapListType
{
public:
    ZPixmapListType() = default;
    ZPixmapListType(int index, const QStringList& names)
        : mIndex(index)
        , mNames(names)
    {
    }

    bool operator==(const ZPixmapListType& other) const
    {
        return mIndex == other.mIndex && mNames == other.mNames;
    }
    bool operator!=(const ZPixmapListType& other) const { return !(*this == other); }
    bool operator<(const ZPixmapListType& other) const { return mIndex < other.mIndex; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    int mIndex = 0;
    QStringList mNames;
};

Q_DECLARE_METATYPE(ZPixmapListType)
