#pragma once

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QUuid>

// What an opened experiment's repository section holds that no class of this program reads yet, kept
// so that saving the experiment again loses nothing: whole "DataSource" entries of kinds not built
// here, each placed after the source that came before it in the document, and the keys of an entry
// beyond those its source writes itself. Copies are held in a document of their own. Main thread only.
class KeptSourceEntries
{
public:
    KeptSourceEntries();

    void Clear();
    bool IsEmpty() const { return mEntries.isEmpty() && mKeys.isEmpty(); }

    // A whole entry, to be written after the source with the EUID `after` (first when null).
    void KeepEntry(const QDomElement& entry, const QUuid& after);
    // Whether a kept entry carries that EUID.
    bool HoldsEntry(const QUuid& euid) const;
    int CountEntries() const { return mEntries.size(); }
    // The entry a source with the EUID was loaded from, for the keys the source does not write.
    void KeepKeys(const QUuid& euid, const QDomElement& entry);
    void ForgetKeys(const QUuid& euid);
    bool HoldsKeys(const QUuid& euid) const { return mKeys.contains(euid); }

    // Appends to the section the kept entries that follow the source (null: those that come first).
    void WriteEntriesAfter(const QUuid& after, QDomElement& section);
    // Appends the entries not written yet in this save, and starts the next save.
    void WriteRemainingEntries(QDomElement& section);
    // Adds to a source's written entry what its kept entry held beyond it: attributes it lacks and
    // child elements of names it did not write.
    void CompleteEntry(const QUuid& euid, QDomElement& written) const;

private:
    struct Entry
    {
        QDomElement mElement;
        QUuid mAfter;
        bool mWritten = false;
    };

    QDomDocument mDocument;
    QList<Entry> mEntries;
    QHash<QUuid, QDomElement> mKeys;
};
