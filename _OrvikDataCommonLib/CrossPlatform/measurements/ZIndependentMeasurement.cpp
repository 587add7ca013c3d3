// ZIndependentMeasurement: construction, identity taken from the master, tolerance and accuracy, the
// saved form and the window caches.
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QDomElement>

#include <algorithm>

namespace {
// Key under which mAccuracyExplicit is saved; the stored text is "1" when the flag is set.
const QString UsingGlobalDefaultAccuracyAttribute = QStringLiteral("UsingGlobalDefaultAccuracy");
// Both the starting value and the upper limit of ComputeMinimumInterval: no larger interval ever
// raises the result above it.
constexpr double MaximumMinimumInterval = 1e-8;
constexpr double IntervalComparisonTolerance = 2.220446049250313e-16;
} // namespace

// mIsFollower is fixed here and outlives mReference. A follower whose master goes therefore does
// not turn into a master and start saving settings.
ZIndependentMeasurement::ZIndependentMeasurement(const QUuid& euid, int32_t kind, bool constructionFlag,
    bool copyFromSource, ZIndependentMeasurement* referenceMeasurement, ZDataBundle* bundle)
    : ZDataMeasurement(euid)
    , mKind(kind)
    , mConstructionFlag(constructionFlag)
    , mCopyFromSource(copyFromSource)
    , mReference(referenceMeasurement)
    , mIsFollower(referenceMeasurement != nullptr)
    , mBundle(bundle)
{
    if (mReference) {
        mAccuracyExplicit = mReference->IsAccuracyExplicit();
        // The master may go first (a reset destroys the masters before the followers).
        mReference->GetDataSourceInterface()->Deleted.AddHandler(
            ZTwoArgDelegate(this, &ZIndependentMeasurement::OnReferenceDeleted));
    }
    // The base versions are named on purpose: this class's own getter and setter forward to the
    // reference, so the fixed-decimals mode would be forced on the master's formatter.
    ZNumberFormatter format = ZDataMeasurement::GetNumberFormatter();
    format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
    ZDataMeasurement::SetNumberFormatter(format);
}

ZIndependentMeasurement::~ZIndependentMeasurement()
{
    // Unhooks first, so the master's Deleted event keeps no delegate to a destroyed follower.
    DetachFromReference();
    // The subclasses dropped the caches before their data sets went; whatever is left only forgets.
    mCacheMemo = CacheMemo();
    for (const QUuid& id : CacheIdsInOrder())
        mCaches.remove(id);
    mCaches.clear();
    mAssociations.clear();
}

void ZIndependentMeasurement::OnReferenceDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs&)
{
    // The hook runs before the link is cleared, so an override can still read from the master.
    OnReferenceDeleting();
    DetachFromReference();
}

void ZIndependentMeasurement::DetachFromReference()
{
    // Makes a second call harmless: the handler may already have detached before the destructor
    // asks again.
    if (!mReference)
        return;
    mReference->GetDataSourceInterface()->Deleted.RemoveHandler(
        ZTwoArgDelegate(this, &ZIndependentMeasurement::OnReferenceDeleted));
    mReference = nullptr;
}

// Must run from a subclass destructor, where virtual calls still reach that subclass's overrides;
// in this class's destructor they no longer would. Caches go before the data sets they were built
// on.
void ZIndependentMeasurement::PrepareDestruction()
{
    StopDeferringEvents();
    DropAllCaches();
    DeleteAllDataSets();
    // While suspended, a lost source only leads to a refill noted for later, not to one for each
    // association removed below.
    SuspendUpdates();
    // Ends only because each removal shortens mAssociations; an override of RemoveAssociationAt
    // has to keep that up.
    while (!mAssociations.empty())
        RemoveAssociationAt(0, true);
    ResumeUpdates();
}

void ZIndependentMeasurement::SetCurrentDataSet(const QUuid& dataSetId, int32_t number)
{
    mCurrentDataSetId = dataSetId;
    mCurrentNumber = number;
    // Makes the memos of TargetsOf and CacheFor stale. It rises even when the same id is set
    // again.
    ++mFollowChanges;
}

ZDataSet* ZIndependentMeasurement::CurrentDataSet()
{
    return LookupDataSet(mCurrentDataSetId);
}

bool ZIndependentMeasurement::HasEquallySpacedValues()
{
    ZDataSet* dataSet = CurrentDataSet();
    // Asks about the dependent side, while IsFixedInterval asks about the independent side, so the
    // two answers can differ for one data set.
    return dataSet && dataSet->IsDependentEvenlySpaced();
}

bool ZIndependentMeasurement::IsCurrentDataSet(const ZDataSet* dataSet) const
{
    // The null test keeps a data set with a null id from passing as current when no current one is
    // set.
    return dataSet && !mCurrentDataSetId.isNull() && dataSet->GetID() == mCurrentDataSetId;
}

ZDataAssociation* ZIndependentMeasurement::GetAssociation(int index) const
{
    // The range is tested while the index is still signed; a negative one cast to size_t would
    // become a huge position.
    return index >= 0 && index < CountAssociations() ? mAssociations.at(size_t(index)).get() : nullptr;
}

bool ZIndependentMeasurement::FollowsReference(const ZDataAssociation& association) const
{
    return mReference && association.GetSource()
        && association.GetSource()->GetEUID() == mReference->GetEUID();
}

// Identity

QString ZIndependentMeasurement::GetDisplayLabel(int32_t kind, int32_t flags) const
{
    // This and the getters below ask the master at each call, so its changes show at once without
    // being copied here.
    return mReference ? mReference->GetDisplayLabel(kind, flags) : ZDataSource::GetDisplayLabel(kind, flags);
}

QString ZIndependentMeasurement::GetGenericTypeName() const
{
    return mReference ? mReference->GetGenericTypeName() : ZDataSource::GetGenericTypeName();
}

QString ZIndependentMeasurement::GetMeasurementName() const
{
    return mReference ? mReference->GetMeasurementName() : ZDataSource::GetMeasurementName();
}

QString ZIndependentMeasurement::GetLongName() const
{
    return mReference ? mReference->GetLongName() : ZDataSource::GetLongName();
}

QString ZIndependentMeasurement::GetDisplayLongName() const
{
    return mReference ? mReference->GetDisplayLongName() : ZDataSource::GetDisplayLongName();
}

void ZIndependentMeasurement::SetLongName(const QString& name)
{
    // The forwarding setters write to the master, so a rename through one follower also shows in
    // the master and in its other linked followers.
    if (mReference)
        mReference->SetLongName(name);
    else
        ZDataSource::SetLongName(name);
}

QString ZIndependentMeasurement::GetShortName() const
{
    return mReference ? mReference->GetShortName() : ZDataSource::GetShortName();
}

QString ZIndependentMeasurement::GetDisplayShortName() const
{
    return mReference ? mReference->GetDisplayShortName() : ZDataSource::GetDisplayShortName();
}

void ZIndependentMeasurement::SetShortName(const QString& name)
{
    if (mReference)
        mReference->SetShortName(name);
    else
        ZDataSource::SetShortName(name);
}

QString ZIndependentMeasurement::GetSymbolName() const
{
    return mReference ? mReference->GetSymbolName() : ZDataSource::GetSymbolName();
}

void ZIndependentMeasurement::SetSymbolName(const QString& name)
{
    if (mReference)
        mReference->SetSymbolName(name);
    else
        ZDataSource::SetSymbolName(name);
}

void ZIndependentMeasurement::SetShowMeasurementSymbol(bool show)
{
    if (mReference)
        mReference->SetShowMeasurementSymbol(show);
    else
        ZDataSource::SetShowMeasurementSymbol(show);
}

bool ZIndependentMeasurement::GetShowMeasurementSymbol() const
{
    return mReference ? mReference->GetShowMeasurementSymbol() : ZDataSource::GetShowMeasurementSymbol();
}

double ZIndependentMeasurement::GetDefaultAccuracy() const
{
    return mReference ? mReference->GetDefaultAccuracy() : ZDataSource::GetDefaultAccuracy();
}

void ZIndependentMeasurement::SetDefaultAccuracy(double accuracy)
{
    // Unlike the setters above, this one stays on the object itself. The flag stops
    // RecomputeAccuracy from replacing the value; while a reference exists, GetDefaultAccuracy
    // still answers with the master's.
    mAccuracyExplicit = true;
    ZDataSource::SetDefaultAccuracy(accuracy);
}

QString ZIndependentMeasurement::GetUnitName() const
{
    return mReference ? mReference->GetUnitName() : ZDataSource::GetUnitName();
}

int32_t ZIndependentMeasurement::GetBaseUnit() const
{
    return mReference ? mReference->GetBaseUnit() : ZDataSource::GetBaseUnit();
}

int32_t ZIndependentMeasurement::GetDefaultUnit() const
{
    return mReference ? mReference->GetDefaultUnit() : ZDataSource::GetDefaultUnit();
}

void ZIndependentMeasurement::SetDefaultUnit(int32_t unit)
{
    if (mReference)
        mReference->SetDefaultUnit(unit);
    else
        ZDataSource::SetDefaultUnit(unit);
}

void ZIndependentMeasurement::GetUnitList(QList<ZUnitChoice>& units) const
{
    if (mReference)
        mReference->GetUnitList(units);
    else
        ZDataSource::GetUnitList(units);
}

void ZIndependentMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    if (mReference)
        mReference->SetNumberFormatter(format);
    else
        ZDataMeasurement::SetNumberFormatter(format);
}

ZNumberFormatter ZIndependentMeasurement::GetNumberFormatter() const
{
    return mReference ? mReference->GetNumberFormatter() : ZDataMeasurement::GetNumberFormatter();
}

void ZIndependentMeasurement::InitDefaults()
{
    ZDataMeasurement::InitDefaults();
    // Has to be cleared before recomputing, since SetAccuracyUnlessExplicit does nothing while it
    // is set.
    mAccuracyExplicit = false;
    RecomputeAccuracy();
}

// Saved form: the data sets come back from the associations.

void ZIndependentMeasurement::SaveSourceSettings(QDomElement& element)
{
    // Tests the fixed role, not mReference, so a follower that has lost its master still writes
    // nothing.
    if (!IsMaster() || element.isNull())
        return;
    ZDataSource::SaveSourceSettings(element);
    element.setAttribute(UsingGlobalDefaultAccuracyAttribute, mAccuracyExplicit ? "1" : "0");
}

void ZIndependentMeasurement::LoadSourceSettings(QDomElement& element)
{
    ZDataSource::LoadSourceSettings(element);
    // Without the attribute the flag keeps its present value rather than falling back to false.
    if (element.isNull() || !element.hasAttribute(UsingGlobalDefaultAccuracyAttribute))
        return;
    const QString text = element.attribute(UsingGlobalDefaultAccuracyAttribute);
    // Both spellings are matched exactly, case included; any other text reads as false.
    mAccuracyExplicit = text == QLatin1String("TRUE") || text == QLatin1String("1");
}

// Tolerance and accuracy

double ZIndependentMeasurement::ComputeMinimumInterval()
{
    // With intervals 0.5 and 1e-9 the result is 1e-9; with 0.5 alone, or with no data sets, it
    // stays 1e-8.
    double result = MaximumMinimumInterval;
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        // A master leaves its current data set out of the search; a follower counts it.
        if (IsMaster() && IsCurrentDataSet(dataSet))
            continue;
        // One unevenly spaced data set settles the answer at the limit, whatever smaller interval
        // was found before it.
        if (!dataSet->IsIndependentEvenlySpaced())
            return MaximumMinimumInterval;
        const double interval = dataSet->GetIndependentInterval();
        if (CompareWithTolerance(interval, result, IntervalComparisonTolerance) < 0)
            result = interval;
    }
    return result;
}

void ZIndependentMeasurement::RecomputeAccuracy()
{
    // Starts from zero so that the accuracy can also fall when a source has gone. On a master,
    // sources with 0.01, 0.1 and 0.05 then raise it to 0.1.
    SetAccuracyUnlessExplicit(0.0);
    for (const std::unique_ptr<ZDataAssociation>& association : mAssociations) {
        ZData::IDataMeasurement* measurement = association->GetMeasurement();
        if (measurement && measurement->GetAccuracy() > GetDefaultAccuracy())
            SetAccuracyUnlessExplicit(measurement->GetAccuracy());
    }
}

void ZIndependentMeasurement::SetAccuracyUnlessExplicit(double accuracy)
{
    // Goes straight to the base setter: this class's SetDefaultAccuracy would mark the value
    // explicit and block every later recomputation.
    if (!mAccuracyExplicit)
        ZDataSource::SetDefaultAccuracy(accuracy);
}

bool ZIndependentMeasurement::AreIntervalsCompatible(double first, double second) const
{
    // Settles equal intervals first, two zeros included, before the test below rejects zero and
    // negative ones and so keeps the division from a zero divisor.
    if (first == second)
        return true;
    const double larger = std::max(first, second);
    const double smaller = std::min(first, second);
    if (smaller <= 0.0)
        return false;
    // Cut to a whole number of steps; a ratio such as 0.3 / 0.1 that falls a rounding error short of
    // one still counts it.
    const double multiple = double(int64_t(larger / smaller + 1e-9)) * smaller;
    // For 0.25 and 0.1 the ratio 2.5 is cut to 2, giving 0.2, which is not 0.25: incompatible. For
    // 0.5 and 0.25 it gives 0.5: compatible.
    return CompareWithTolerance(multiple, larger, 1e-9) == 0;
}

bool ZIndependentMeasurement::IsFixedInterval() const
{
    auto* self = const_cast<ZIndependentMeasurement*>(this);
    // The data set under collection takes precedence over the current one; with neither, the
    // answer is false.
    ZDataSet* dataSet = GetCollectionDataSet() ? GetCollectionDataSet() : self->CurrentDataSet();
    return dataSet && dataSet->IsIndependentEvenlySpaced();
}

double ZIndependentMeasurement::GetFixedInterval() const
{
    // The value last given to StoreFixedInterval, 0.0 until then; it is not checked against
    // IsFixedInterval.
    return mFixedInterval;
}

// Caches

std::shared_ptr<DataSetCache> ZIndependentMeasurement::CacheFor(ZDataSet* dataSet)
{
    CacheMemo& memo = mCacheMemo;
    // The remembered pointers may be compared only while both counts stand: after a removal, a new
    // data set could sit at an old address.
    if (memo.mDataSetsChanges == DataSetsChangeCount() && memo.mFollowChanges == mFollowChanges) {
        for (int i = 0; i < 2; ++i) {
            if (memo.mDataSets[i] == dataSet)
                return memo.mCaches[i];
        }
    } else {
        memo = CacheMemo();
    }
    // A reference into the hash, creating an empty entry for a new id. Nothing may add to or
    // remove from mCaches while it is in use.
    std::shared_ptr<DataSetCache>& cache = mCaches[dataSet->GetID()];
    // An id can come back with another data set object; a cache built on the former one must not
    // serve it.
    if (!cache || cache->GetDataSet() != dataSet) {
        cache = std::make_shared<DataSetCache>(dataSet);
        ++mFollowChanges;
        memo = CacheMemo();
    }
    // Only a data set of the measurement: while none is taken out, its pointer names its id.
    if (LookupDataSet(dataSet->GetID()) == dataSet) {
        // The counts are taken after the increase above, otherwise a newly built cache would look
        // stale on the next call.
        memo.mDataSetsChanges = DataSetsChangeCount();
        memo.mFollowChanges = mFollowChanges;
        memo.mDataSets[memo.mNext] = dataSet;
        memo.mCaches[memo.mNext] = cache;
        // The two slots take turns: data sets A and B fill slots 0 and 1, and a third one replaces
        // A.
        memo.mNext = 1 - memo.mNext;
    }
    return cache;
}

void ZIndependentMeasurement::ResetCache(const QUuid& dataSetId)
{
    // value() adds no entry for an unknown id, as the index operator would. The cache object stays
    // the same, so the memos remain valid.
    if (const std::shared_ptr<DataSetCache> cache = mCaches.value(dataSetId))
        cache->Reset();
}

QList<QUuid> ZIndependentMeasurement::CacheIdsInOrder() const
{
    QList<QUuid> ids = mCaches.keys();
    // A hash has no dependable key order, so sorting gives a repeatable one. The list is also a
    // copy, which lets callers remove entries while walking it.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void ZIndependentMeasurement::DropAllCaches()
{
    for (const QUuid& id : CacheIdsInOrder())
        DropCache(id);
    mCaches.clear();
    // Makes the memos stale even when there was no cache to drop. With three caches mCacheDrops
    // rises by 3 and mFollowChanges by 4.
    ++mFollowChanges;
}

void ZIndependentMeasurement::DropCache(const QUuid& dataSetId)
{
    // A user further up the stack (an append whose change ended the run) keeps its own share.
    mCaches.remove(dataSetId);
    // The memo holds shares of its own and would otherwise keep the dropped cache alive.
    mCacheMemo = CacheMemo();
    ++mFollowChanges;
    ++mCacheDrops;
}

uint32_t ZIndependentMeasurement::FindInsertPosition(
    DataSetCache& cache, const ZDataValue& value, uint32_t start, bool& found, bool& atEnd, uint32_t& error)
{
    // The search belongs to the cache; this overridable step only supplies the measurement's
    // tolerance, 1e-9 by default.
    return cache.FindInsertPosition(value, start, mValueTolerance, found, atEnd, error);
}
