#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/caches/IReferenceCacheServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"

#include <QUuid>

#include <functional>
#include <initializer_list>
#include <mutex>
#include <unordered_map>
#include <vector>

// A stored column whose rows refer to runs or trials (flag 0x200, with 0x1000 for a trial; the value is
// the number); every read resolves the reference at that moment. The services answer on their own thread
// only (the main thread, where the parameters change): a read on another thread (a worker's pass over the
// column) answers what the run or trial last resolved to on the services' thread, which resolves every
// row again whenever the rows, the services or what they resolve change.
// Threading: the owning data set serialises the rows' reads and writes; the kept answers have a lock of
// their own.
class ZBaseReferenceCache : public ZStorageCacheBase
{
public:
    // Result of the resolvers a kind does not support.
    static constexpr uint32_t NotSupported = 17;
    static const QString SourceIdAttribute;
    // Tells the two kinds apart in a saved experiment; both report the same storage type.
    static const QString KindAttribute;
    static const QString RunKind;
    static const QString ParameterKind;

    ZBaseReferenceCache();
    ~ZBaseReferenceCache() override;

    // The services that resolve references; not owned. Null until the repository installs them, on the
    // thread they answer on.
    static void SetServices(IReferenceCacheServices* services);
    static IReferenceCacheServices* GetServices();
    // A run or trial as rows refer to it: its number, and whether the row is a trial's (flag 0x1000).
    struct Reference
    {
        uint32_t mNumber = 0;
        bool mTrial = false;
    };
    // After what the services answer changed: the caches of the source (every cache for the null id)
    // resolve all their rows again for the reads on other threads, or, given references, the rows that
    // refer to them. On the services' thread, before the change is announced, so that a pass started by
    // the notice reads what changed; elsewhere nothing.
    static void ResolveAgain(const QUuid& sourceId = QUuid());
    static void ResolveAgain(const QUuid& sourceId, std::initializer_list<Reference> references);
    // The kind of reference cache that an element saved with storage type 8 holds, ready for its Load.
    static std::unique_ptr<ZBaseReferenceCache> CreateForElement(const QDomElement& element);

    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

    int GetStorageType() const override { return RunParameterReferenceCache; }
    void CommitPreview(uint32_t&, uint32_t&) override { }
    void DropPreview(uint32_t&, uint32_t&) override { }
    std::unique_ptr<IDataStorage> Clone() const override { return nullptr; }
    uint32_t GetTextAt(uint32_t index, ZTextValue& out) override;
    uint32_t GetValueAt(uint32_t index, ZDataValue& out) override;
    uint32_t GetTexts(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t FindText(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValue(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindTextUnbounded(const ZTextValue&) override { return ZData::NoIndex; }
    uint32_t FindValueUnbounded(const ZDataValue&) override { return ZData::NoIndex; }
    uint32_t FindNearestIndex(const ZDataValue&, bool, bool) override { return ZData::NoIndex; }
    uint32_t FindSortedPosition(const ZDataValue&, bool& exact) override
    {
        exact = false;
        return ZData::NoIndex;
    }
    uint32_t AppendText(const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t AppendValue(const ZDataValue& value) override;
    uint32_t AppendTexts(const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t AppendValues(const QVector<ZDataValue>& values) override;
    uint32_t AppendDoubles(const double*, const double*, uint32_t, int, uint32_t) override
    {
        return ZData::InvalidOperation;
    }
    uint32_t InsertText(uint32_t, const ZTextValue&) override { return ZData::InvalidOperation; }
    uint32_t InsertValue(uint32_t index, const ZDataValue& value) override;
    uint32_t InsertTexts(uint32_t, const QVector<ZTextValue>&) override { return ZData::InvalidOperation; }
    uint32_t InsertValues(uint32_t index, const QVector<ZDataValue>& values) override;
    uint32_t ExtendToValue(const ZDataValue&, bool) override { return ZData::InvalidOperation; }
    uint32_t SetTextAt(uint32_t index, const ZTextValue& text) override;
    uint32_t SetValueAt(uint32_t index, const ZDataValue& value) override;
    uint32_t SetTexts(uint32_t first, const QVector<ZTextValue>& texts) override;
    uint32_t SetValues(uint32_t first, const QVector<ZDataValue>& values) override;
    void SetOffset(double) override { }
    bool SupportsOffset() const override { return false; }
    uint32_t DeleteAt(uint32_t index) override;
    uint32_t DeleteRange(uint32_t first, uint32_t last) override;
    uint32_t Evaluate(const ZDataValue&, ZDataValue&) override { return ZData::InvalidOperation; }
    uint32_t ExcludeRange(uint32_t, uint32_t, QVector<ZSelectionChangeRecord>&) override
    {
        return ZData::InvalidOperation;
    }
    uint32_t IncludeRange(uint32_t, uint32_t, QVector<ZSelectionChangeRecord>&) override
    {
        return ZData::InvalidOperation;
    }
    bool HasExclusions() override { return false; }
    bool HasExclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasInclusionsIn(uint32_t, uint32_t) override { return false; }
    void TrimTrailingUnset() override { }

    virtual QUuid GetSourceID() const = 0;
    virtual bool ReadsRawReferences() const = 0;
    virtual bool IsRunReference() const = 0;
    virtual uint32_t GetRunValue(uint32_t run, ZDataValue& out) = 0;
    virtual uint32_t GetRunText(uint32_t run, ZTextValue& out) = 0;
    virtual uint32_t GetTrialValue(uint32_t trial, ZDataValue& out) = 0;
    virtual uint32_t GetTrialText(uint32_t trial, ZTextValue& out) = 0;
    virtual uint32_t SetRunValue(uint32_t run, const ZDataValue& value) = 0;
    virtual uint32_t SetRunText(uint32_t run, const ZTextValue& text) = 0;
    virtual uint32_t SetTrialValue(uint32_t trial, const ZDataValue& value) = 0;
    virtual uint32_t SetTrialText(uint32_t trial, const ZTextValue& text) = 0;

    uint32_t ReadReferences(uint32_t first, uint32_t& count, QVector<ZDataValue>& out);

protected:
    // The stored row at index: InvalidIndex past the end, UndefinedResult for a row without a reference.
    uint32_t ReadReferenceRow(uint32_t index, ZDataValue& row) const;
    static uint32_t ReferencedNumber(const ZDataValue& row);
    static bool IsTrialRow(const ZDataValue& row) { return row.HasFlags(ZData::AttributeTrialReference); }
    uint32_t ResolveValue(const ZDataValue& row, ZDataValue& out);
    uint32_t ResolveText(const ZDataValue& row, ZTextValue& out);
    uint32_t WriteValueThrough(const ZDataValue& row, const ZDataValue& value);
    uint32_t WriteTextThrough(const ZDataValue& row, const ZTextValue& text);
    virtual void SaveKind(QDomElement& element) const = 0;
    // Resolves the rows for the reads on other threads: again, every row; else those not kept yet.
    // Nothing off the services' thread.
    void KeepAnswers(bool again);
    // The kept answers of the references resolved afresh; those no row asked for stay unknown.
    void KeepAnswersOf(const std::vector<Reference>& references);

private:
    // What a run or trial resolved to on the services' thread, as value and as text.
    template <typename Out> struct Answer
    {
        bool mKnown = false;
        uint32_t mResult = ZData::UndefinedResult;
        Out mOut;
    };
    struct KeptAnswer
    {
        Answer<ZDataValue> mValue;
        Answer<ZTextValue> mText;
    };
    // Whether the calling thread may ask the services: theirs, or any while there are none.
    static bool ResolvesOnThisThread();
    static uint64_t ReferenceKey(const ZDataValue& row);
    // The caches of the source (every one for the null id), on the services' thread.
    static void ForEachCacheOf(const QUuid& sourceId, const std::function<void(ZBaseReferenceCache&)>& act);
    // Files the cache under its source, which a load may have changed.
    void FileUnderSource();
    uint32_t ResolveValueHere(const ZDataValue& row, ZDataValue& out);
    uint32_t ResolveTextHere(const ZDataValue& row, ZTextValue& out);
    KeptAnswer ResolveBoth(const ZDataValue& row);
    // On the services' thread the answer of resolve, kept; elsewhere the one kept last, UndefinedResult
    // when the reference never resolved.
    template <typename Out, typename Resolve>
    uint32_t Answered(const ZDataValue& row, Out& out, Answer<Out> KeptAnswer::*side, Resolve resolve);

    ZDataValue StoredAt(uint32_t index) const;
    void WriteAt(uint32_t index, const ZDataValue& value);
    void AppendUnchecked(const ZDataValue& value);
    void MoveRows(uint64_t from, uint64_t to, uint64_t count);
    void SetCountTo(uint64_t count);
    // A storing operation's result, after which the rows resolve afresh.
    uint32_t Stored(uint32_t result);

    mutable std::mutex mKeptLock;
    std::unordered_map<uint64_t, KeptAnswer> mKept;
    // The source the registry files the cache under; services' thread.
    QUuid mFiledSource;
};
