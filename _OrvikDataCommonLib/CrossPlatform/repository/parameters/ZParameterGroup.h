#pragma once

#include "framework/core/xml/ISavable.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>

class IGroupParameterOwner;
class ZDataParameterRowAccessor;
struct ZParameterGroupElementNames;

// One group of the data-parameter manager, the runs' or the trials': the parameter definitions, one
// row of values per run or trial, an index from the group's number parameter to the row that carries
// each number, and the rows and parameters removed but kept for undo. It reports value changes and new
// parameters to its owner. The manager owns it. Main thread only; no lock.
class ZParameterGroup : public ISavable
{
public:
    using ValueMap = QMap<QUuid, QVariant>;

    struct Definition
    {
        QUuid mId;
        int32_t mAttributes = 0;
        QString mName;
        // Values entered for a trial ahead of its runs, by the trial's row id.
        QMap<QUuid, QVariant> mPresets;
    };

    // The placeholder texts name built-ins that a saved file defines without a name; not owned.
    ZParameterGroup(int32_t groupCode, IGroupParameterOwner* owner, const QMap<QUuid, QString>* placeholders);
    ZParameterGroup(const ZParameterGroup&) = delete;
    ZParameterGroup& operator=(const ZParameterGroup&) = delete;
    ~ZParameterGroup() override;

    // The run group's element; the trial group is written and read by SaveTrialGroup and LoadTrialGroup.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void SaveTrialGroup(QDomElement& element);
    void LoadTrialGroup(QDomElement& element);

    int32_t GetGroupCode() const { return mGroupCode; }

    int32_t AddParameter(
        const QUuid& id, const QString& name, int32_t attributes, bool replace, const QVariant& value);
    void AddRow(const QUuid& rowId);
    int32_t SetValue(const QUuid& rowId, const QUuid& id, const QVariant& value, bool deferred);
    int32_t GetValue(QVariant& value, const QUuid& rowId, const QUuid& id) const;
    int32_t SetPreset(const QUuid& id, const QUuid& presetKey, const QVariant& value, bool deferred);
    int32_t GetPreset(const QUuid& id, const QUuid& presetKey, QVariant& value) const;
    // The presets of a parameter by key; empty without the definition.
    QMap<QUuid, QVariant> GetPresets(const QUuid& id) const;

    QUuid FindRowByKey(const QUuid& keyId, const QVariant& value) const;
    // Null when no live row carries the number.
    const ValueMap* FindRowValues(const QUuid& keyId, const QVariant& value) const;
    QList<uint32_t> GetKeyValues(const QUuid& keyId) const;

    bool RemoveParameter(const QUuid& id, bool keepForUndo);
    bool RestoreParameter(const QUuid& id);
    // Without free the caller takes over the values the group lets go of (the removed row, or the row
    // kept before that a new removal replaces); null when there are none or free is set.
    std::unique_ptr<ValueMap> RemoveRow(const QUuid& rowId, bool keepForUndo, bool free);
    void RestoreRow(const QUuid& rowId);
    // Over the removed row rowId, else the live one; null when neither exists. Owned by the caller.
    std::unique_ptr<ZDataParameterRowAccessor> CreateRowAccessor(const QUuid& rowId) const;
    void ClearRows();
    void ClearParameters();

    bool GetParameterIds(QList<QUuid>& ids) const;
    bool GetUserParameterIds(QList<QUuid>& ids) const;
    // Live row ids, ascending.
    QList<QUuid> GetRowIds() const;
    int32_t GetRowCount() const { return static_cast<int32_t>(mRows.size()); }
    int32_t GetParameterInfo(const QUuid& id, QString& name, int32_t& attributes) const;
    bool IsHidden(const QUuid& id) const;
    bool IsReadOnly(const QUuid& id) const;
    bool IsUserDefined(const QUuid& id) const;
    bool HasParameter(const QUuid& id) const { return mDefinitions.contains(id); }
    bool HasRow(const QUuid& rowId) const { return mRows.count(rowId) > 0; }
    bool HasRemovedRow(const QUuid& rowId) const { return mRemovedRows.count(rowId) > 0; }
    bool IsParameterDeleted(const QUuid& id) const { return mRemovedValues.contains(id); }
    int32_t SetAttributes(const QUuid& id, int32_t attributes);
    int32_t SetName(const QUuid& id, const QString& name);

    // An identifier from a saved attribute; the null id, with a log line when the text is no id.
    static QUuid ReadIdAttribute(const QDomElement& element, const QString& name);

private:
    static bool IsNumberParameter(const QUuid& id);
    // The number parameter that keys this group's rows: the run number when defined, else the trial's.
    QUuid KeyParameterId() const;
    ValueMap* LiveRow(const QUuid& rowId) const;
    void SetKeyIndexEntry(const QUuid& keyId, const QUuid& rowId);
    void RemoveKeyIndexEntries(const QUuid& keyId, const QUuid& rowId);
    void RebuildNumberIndex(const QUuid& keyId);

    void SaveGroup(QDomElement& element, const ZParameterGroupElementNames& names);
    void LoadGroup(const QDomElement& element, const ZParameterGroupElementNames& names);
    void LoadDefinition(const QDomElement& definition, const ZParameterGroupElementNames& names);
    QVariant ReadValue(const QDomElement& value, const QUuid& id) const;
    void WriteValue(QDomElement& value, const QUuid& id, const QVariant& stored) const;
    // Every change of definitions or rows passes here before and after it, so that the answer GetValue
    // keeps is never one from before the change.
    class ChangeScope
    {
    public:
        explicit ChangeScope(ZParameterGroup& group)
            : mGroup(group)
        {
            ++mGroup.mChanges;
        }
        ~ChangeScope() { ++mGroup.mChanges; }
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;

    private:
        ZParameterGroup& mGroup;
    };

    int32_t mGroupCode;
    IGroupParameterOwner* mOwner;
    const QMap<QUuid, QString>* mPlaceholders;
    QMap<QUuid, Definition> mDefinitions;
    // Each value map lives at a fixed address, so that an accessor can read it while rows come and go.
    std::map<QUuid, std::unique_ptr<ValueMap>> mRows;
    QMap<QUuid, QMap<uint32_t, QUuid>> mNumberIndex;
    std::map<QUuid, std::unique_ptr<ValueMap>> mRemovedRows;
    // By parameter: the value it had in each row when it was deleted for undo.
    QMap<QUuid, ValueMap> mRemovedValues;
    QMap<QUuid, Definition> mRemovedDefinitions;
    uint64_t mChanges = 1;
    // The last answers of GetValue: a data set asks for its run's recording mode on every append, and
    // three ordered look-ups by id cost more than the append's own bookkeeping. A few, so that other
    // reads in between (a legend's run names) do not push it out.
    struct LastRead
    {
        uint64_t mChanges = 0;
        QUuid mRowId;
        QUuid mId;
        int32_t mResult = 0;
        QVariant mValue;
    };
    static constexpr int KeptReads = 4;
    mutable LastRead mLastReads[KeptReads];
    mutable int mNextKept = 0;
    // Only reads on the thread that made the group keep or take answers: a stray read from another
    // thread finds the values as before and writes nothing.
    Qt::HANDLE mHomeThread;
};
