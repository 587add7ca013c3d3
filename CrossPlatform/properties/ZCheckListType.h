#pragma once
#include <QMap>
#include <QMetaType>
#include <QStringList>

// A property value for a list of named choices that are ticked one by one: the names and a tick per
// entry index (an index without a key counts as unticked). A plain value; any thread.
class ZCheckListType
{
public:
    bool operator==(const ZCheckListType& other) const
    {
        return mNames == other.mNames && mChecks == other.mChecks;
    }
    bool operator!=(const ZCheckListType& other) const { return !(*this == other); }
    bool operator<(const ZCheckListType& other) const { return mNames.size() < other.mNames.size(); }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

    QStringList mNames;
    QMap<int, bool> mChecks;
};

Q_DECLARE_METATYPE(ZCheckListType)
