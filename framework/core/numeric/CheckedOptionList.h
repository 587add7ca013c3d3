#pragma once
#include <QList>
#include <QStringList>

// Option names with one check flag per name, and an integer that the owner sets (-1 after the owner
// clears the list).
// Threading: a value.
class CheckedOptionList
{
public:
    void Add(const QString& name, bool checked);
    // Replaces name and flag at a position 0 .. size - 1; other positions are ignored.
    void Set(const QString& name, bool checked, int position);

    bool operator==(const CheckedOptionList& other) const;
    bool operator!=(const CheckedOptionList& other) const { return !(*this == other); }

    int mValue = -1;
    QStringList mNames;
    QList<bool> mChecked;
};
