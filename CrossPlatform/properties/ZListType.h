#pragma once
#include <QList>
#include <QMetaType>
#include <QStringList>

// A property value for a choice list: the current index, the choice texts and one flag per text. The
// property framework offers it as a drop-down list of the texts and writes the chosen index back.
class ZListType
{
public:
    ZListType() = default;
    ZListType(int index, const QStringList& names, const QList<bool>& flags = {})
        : mIndex(index)
        , mNames(names)
        , mFlags(flags)
    {
    }

    int GetIndex() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }
    const QStringList& GetNames() const { return mNames; }
    void SetNames(const QStringList& names) { mNames = names; }
    const QList<bool>& GetFlags() const { return mFlags; }
    void SetFlags(const QList<bool>& flags) { mFlags = flags; }
    // Appends a choice with its flag.
    void Append(const QString& name, bool flag = false);

    bool operator==(const ZListType& other) const
    {
        return mIndex == other.mIndex && mNames == other.mNames && mFlags == other.mFlags;
    }
    bool operator!=(const ZListType& other) const { return !(*this == other); }
    bool operator<(const ZListType& other) const { return mIndex < other.mIndex; }

    // Registers the type with its comparators; the type's id.
    static int RegisterMetaType();

private:
    int mIndex = -1;
    QStringList mNames;
    QList<bool> mFlags;
};

Q_DECLARE_METATYPE(ZListType)
