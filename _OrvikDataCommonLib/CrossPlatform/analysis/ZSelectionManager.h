#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionEntry.h"
#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class ZDataToken;
class ZDataValue;
class ZDeletedRangeRecord;
class ZSelection;
class ZSelectionScope;
class ZSelectionSet;
class ZSelectionSummary;

namespace ZData {
class IDataRead;
}

// The process-wide registry of the experiment's data selections: selection scopes by id and, for every
// selection id it knows, the scope, data token and selection set of that selection. Data bundles make a
// scope and one set per input and route every change of a selection through UpdateSelection, which
// changes the set and raises the events of the set and of its scope; the selection adapter asks which
// points are selected. The repository makes the manager when it starts, empties it with the experiment,
// saves and opens the experiment's selections through it and destroys it at shut-down. It also starts
// a set's joint x-y selection worker and keeps an undo record of the index ranges a row deletion cut.
// Threading: changed on the main thread; readers of bundle inputs on other threads ask it which points
// are selected. mMutex guards the scopes, entries and records for every access, and is held only to find
// or file an entry: never while a set is changed, marks a block or raises an event. A query holds the
// sets it asks (shared with the entries) for its own length, so that no set is deleted under a reader; a
// set removed meanwhile is retired on the main thread (its selections removed, its events raised) and
// goes with its last holder.
class ZSelectionManager : public ISavable
{
public:
    // The manager's saved element, and what it holds.
    static const QString ScopeIdKey;
    static const QString ScopeElement;
    static const QString SetElement;
    static const QString SetIdKey;

    // Creates the manager on first use.
    static ZSelectionManager& Instance();
    // Creates the manager unless it exists.
    static void CreateInstance();
    static void DestroyInstance();
    // Whether a manager exists, without making one.
    static bool HasInstance();
    // The manager, or null; never made here. For readers on other threads, which must not make one.
    static ZSelectionManager* Existing();
    // The repository's comparison of tokens by the match flags (0x10 source, 0x20 data set, 0x40
    // unit); without a repository, the data model's plain comparison.
    static bool TokensMatch(const ZDataToken& first, const ZDataToken& second, int32_t flags);

    ZSelectionManager(const ZSelectionManager&) = delete;
    ZSelectionManager& operator=(const ZSelectionManager&) = delete;
    // Deletes the deleted-range records, every set and every scope.
    ~ZSelectionManager() override;

    // Scopes: made unless one has the id; raises nothing.
    void CreateScope(const QUuid& scopeId);
    bool HasScope(const QUuid& scopeId);
    ZSelectionScope* GetScope(const QUuid& scopeId);

    // A new set for the token in the scope, holding an active selection of nothing whose new id files
    // the set; answers that id.
    QUuid CreateSelectionSet(const ZDataToken& token, const QUuid& scopeId);
    // The set of the last entry in the scope for the same source, data set and unit, filing nothing;
    // without one, files the id with no set and answers null.
    ZSelectionSet* RegisterSelection(const QUuid& selectionId, const ZDataToken& token, const QUuid& scopeId);
    // Null without an entry or for an entry without a set. For the main thread: the set may go.
    ZSelectionSet* FindSet(const QUuid& selectionId);
    // The sets (null ones included) of the scope's entries whose token matches by source and data set.
    QList<ZSelectionSet*> FindSets(const ZDataToken& token, const QUuid& scopeId);
    bool HasSelectionSets(const ZDataToken& token, const QUuid& scopeId);
    QUuid GetScopeIdOf(const QUuid& selectionId);
    // A default selection when no set holds it.
    ZSelection GetSelection(const QUuid& selectionId);
    void ClearSelectionSet(const QUuid& selectionId);

    // The route of every change of a selection: its set stores it (adds it when absent, an index range
    // then counting as changed) and raises its events as due; then the scope raises SelectionUpdated,
    // on every call.
    void UpdateSelection(
        const ZSelection& selection, bool forceChanged, bool raise, const ZSelectionSummary& summary);
    void RaiseScopeActivationChanged(const ZSelection& selection);
    // The entry and its set (whose selections each raise SelectionRemoved), then the scope's event.
    void RemoveSelection(const QUuid& selectionId);
    // Every entry and every set; the scopes stay.
    void RemoveAll();
    // The experiment is cleared.
    void Shutdown();
    // Hands the pair to the joint worker of the y selection's set, made on first use, whose result
    // comes back to the calling thread; valuesChanges as the worker's Start takes it.
    void UpdateJointSelection(const ZSelection& selectionX, const ZSelection& selectionY,
        ZData::IDataRead* inputX, ZData::IDataRead* inputY, uint64_t valuesChanges = 0);
    // A bundle input is about to go: no joint worker reads it any more.
    void ForgetInput(ZData::IDataRead* input);

    // Queries of the sets of the token in the scope; any thread.
    void MarkSelectedPoints(const ZDataToken& token, const QUuid& scopeId, uint32_t firstRow,
        QVector<ZDataValue>& values, bool additive);
    bool IsValueSelected(
        const ZDataToken& token, const QUuid& scopeId, uint32_t row, const ZDataValue& value);
    bool IsIndexRangeSelected(
        const ZDataToken& token, const QUuid& scopeId, uint32_t firstRow, uint32_t lastRow);
    // Queries of the set of one selection id; any thread. False without a set.
    bool IsIndexRangeSelectedFor(const QUuid& selectionId, uint32_t firstRow, uint32_t lastRow);
    bool IsValueSelectedInSet(const QUuid& selectionId, uint32_t row, const ZDataValue& value);
    // The set's GetSelectedStretches: NoSet without the set, FlagsLeft where its marks leave every flag
    // alone, Stretches with the stretches.
    enum StretchesAnswer { NoSet, FlagsLeft, Stretches };
    StretchesAnswer GetSelectedStretchesOfSet(
        const QUuid& selectionId, uint32_t firstRow, int count, QVector<std::pair<int, int>>& stretches);
    // The set's MarkSelectedPoints; false, with the values untouched, without a set.
    bool MarkSelectedPointsOfSet(
        const QUuid& selectionId, uint32_t firstRow, QVector<ZDataValue>& values, bool additive);

    // Rows first to last of the selection's input were deleted: its set's index ranges move up or
    // shrink, those wholly inside go. The record of what they were is kept under the new record id;
    // the null id when nothing could be recorded (no set, no rows).
    void AdjustForDeletedRange(
        QUuid& recordId, const QUuid& scopeId, uint32_t firstRow, uint32_t lastRow, const QUuid& selectionId);
    // Puts back the index ranges of that record and drops it; an unknown or null id restores nothing.
    void RestoreDeletedRange(const QUuid& recordId);
    // A bundle that goes drops the records of its inputs' selection ids; their deletions can no longer
    // be undone.
    void DropDeletedRangeRecords(const QUuid& selectionId);

    // The id of the last scope as "SelectionScopeID"; each scope, and each set of a scope with its token
    // and selections.
    void Save(QDomElement& element) override;
    // Scopes and sets of a saved element, beside what the manager holds; what a file gets wrong is
    // skipped with a log line. A null element holds nothing.
    void Load(QDomElement& element) override;

private:
    ZSelectionManager();

    // The caller holds mMutex.
    ZSelectionSet* FindSetLocked(const QUuid& selectionId) const;
    std::shared_ptr<ZSelectionSet> HoldSetLocked(const QUuid& selectionId) const;
    std::vector<std::shared_ptr<ZSelectionSet>> FindSetsLocked(
        const ZDataToken& token, const QUuid& scopeId) const;
    ZSelectionScope* GetScopeLocked(const QUuid& scopeId) const;
    // Takes every entry out of the maps; the caller retires their sets once it has let go of mMutex.
    std::vector<std::shared_ptr<ZSelectionSet>> TakeAllSetsLocked();
    // The sets of a query, held for its length; under mMutex only while they are found.
    std::shared_ptr<ZSelectionSet> HoldSet(const QUuid& selectionId);
    std::vector<std::shared_ptr<ZSelectionSet>> HoldSets(const ZDataToken& token, const QUuid& scopeId);
    void LoadSet(QDomElement& element);

    std::mutex mMutex;
    std::map<QUuid, std::unique_ptr<ZSelectionScope>> mScopes;
    std::map<QUuid, ZSelectionEntry> mEntries;
    std::vector<std::unique_ptr<ZDeletedRangeRecord>> mDeletedRangeRecords;
};
