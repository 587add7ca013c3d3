#pragma once
#include <QMap>
#include <QStringList>

// Names in display order with a check mark per position; a position without an entry is unchecked.
// A value type; no thread affinity.
class CheckedNames
{
public:
    // Replaces the names and unchecks every position of the new list (higher entries stay).
    void SetNames(const QStringList& names);
    // Stores the mark of a position inside the list; other positions are ignored.
    void SetChecked(int position, bool checked);
    bool IsChecked(int position) const { return mChecked.value(position, false); }

    bool operator==(const CheckedNames& other) const;
    bool operator!=(const CheckedNames& other) const { return !(*this == other); }

    QStringList mNames;
    QMap<int, bool> mChecked;
};
