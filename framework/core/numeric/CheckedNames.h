#pragma once
#include <QMap>
#include <QStringList>

// Names in display order with a check mark per position; a position without an entry is not checked.
// Threading: a value.
class CheckedNames
{
public:
    // Replaces the names and clears the mark of every position 0 .. size - 1 (marks at higher
    // positions stay).
    void SetNames(const QStringList& names);
    // Stores the mark of a position 0 .. size - 1; other positions are ignored.
    void SetChecked(int position, bool checked);
    bool IsChecked(int position) const { return mChecked.value(position, false); }

    bool operator==(const CheckedNames& other) const;
    bool operator!=(const CheckedNames& other) const { return !(*this == other); }

    QStringList mNames;
    QMap<qint32, bool> mChecked;
};
