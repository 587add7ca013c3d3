#include "video/services/datasources/ZVideoSnapshotSet.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/DataSetElementNames.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataReplayControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataReplayTimeUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZDataCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStorageCacheBase.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZStringCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/numeric/NumericTolerance.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/datasources/IVideoSnapshotDataSource.h"
#include "video/services/datasources/StagedContentFiles.h"

#include <QDateTime>
#include <QDebug>
#include <QDomElement>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {
namespace SnapshotSetNames {
const QString Name = QStringLiteral("Name");
const QString SetID = QStringLiteral("VideoSnapshotSetID");
const QString DataGroupNumber = QStringLiteral("VideoSnapshotSetDataGroupNumber");
const QString ReadOnly = QStringLiteral("VideoSnapshotSetReadOnly");
const QString Dependent = QStringLiteral("DependentStorageElement");
const QString Independent = QStringLiteral("IndependentStorageElement");
const QString StorageType = QStringLiteral("StorageType");
const QString SyncOffset = QStringLiteral("VideoSnapshotSetSyncOffset");
} // namespace SnapshotSetNames

constexpr uint32_t Capacity = 50;
constexpr double StorageTolerance = 1e-8;
constexpr double ReplayTolerance = 1e-9;
constexpr double SyncOffsetLimit = 1e12;

bool IsSnapshotOffsetBeyondLimit(double offset)
{
    const double epsilon = std::numeric_limits<double>::epsilon();
    return CompareWithTolerance(offset, SyncOffsetLimit, epsilon) > 0
        || CompareWithTolerance(offset, -SyncOffsetLimit, epsilon) < 0;
}
} // namespace

std::unique_ptr<IDataStorage> ZVideoSnapshotSet::MakeStorage(int32_t kind)
{
    if (ZDataRepository* repository = ZDataRepository::Instance())
        return std::unique_ptr<IDataStorage>(
            repository->CreateCache(kind, Capacity, StorageTolerance, false, false));
    std::unique_ptr<IDataStorage> storage;
    if (kind == -1)
        storage = std::make_unique<ZStringCache>(false);
    else
        storage = std::make_unique<ZDataCache>(false);
    storage->SetEpsilon(StorageTolerance);
    return storage;
}

ZVideoSnapshotSet::ZVideoSnapshotSet(const QUuid& runId, uint32_t runNumber, int32_t dataGroup, bool readOnly,
    ZData::IVideoSnapshotDataSource* owner)
    : mRunId(runId)
    , mRunNumber(runNumber)
    , mDataGroup(dataGroup)
    , mSymbol(ZDataSymbol::NextAutomatic())
    , mReadOnly(readOnly)
    , mOwner(owner)
    , mPaths(MakeStorage(-1))
    , mTimes(MakeStorage(1))
{
    if (mDataGroup != DataGroupNone) {
        if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current())
            control->RunParameterValueChanged.AddHandler(
                ZTwoArgDelegate(this, &ZVideoSnapshotSet::OnDataParameterChanged));
    }
}

ZVideoSnapshotSet::~ZVideoSnapshotSet()
{
    if (ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current())
        control->RunParameterValueChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ZVideoSnapshotSet::OnDataParameterChanged));
    if (mReplayControl)
        mReplayControl->ReplayTimeUpdated.RemoveHandler(
            ZTwoArgDelegate(this, &ZVideoSnapshotSet::OnReplayTimeUpdated));
    mRunId = QUuid();
}

void ZVideoSnapshotSet::RaiseDataChanged(int32_t first, int32_t last, int32_t change, bool fromReplay)
{
    ZData::ZDataChangedEventArgs args(first, last, change, !fromReplay, false, false, fromReplay);
    DataChanged.Raise(*static_cast<ZData::IDataRead*>(this), args);
}

void ZVideoSnapshotSet::AddSnapshot(double time, const QString& path)
{
    uint32_t count = 0;
    {
        ZRecursiveReadWriteLock::WriteLocker locker(mLock);
        if (!locker.IsLocked()) {
            ZRecursiveReadWriteLock::ReportRefusedWrite("ZVideoSnapshotSet::AddSnapshot");
            return;
        }
        if (!mTimes || !mPaths)
            return;
        mTimes->AppendValue(ZDataValue::MakeSet(time));
        mPaths->AppendText(ZTextValue(path));
        count = mPaths->GetCount();
    }
    if (count > 0)
        RaiseDataChanged(int32_t(count - 1), int32_t(count - 1), ZData::ChangeAppended, false);
}

void ZVideoSnapshotSet::SetSyncOffset(double offset)
{
    mSyncOffset = std::isfinite(offset) ? offset : 0.0;
}

QStringList ZVideoSnapshotSet::GetStorageFileNames() const
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    QStringList names;
    for (IDataStorage* storage : { mPaths.get(), mTimes.get() }) {
        auto* cache = dynamic_cast<ZStorageCacheBase*>(storage);
        if (cache && !cache->GetSavedName().isEmpty())
            names << cache->GetSavedName();
    }
    return names;
}

void ZVideoSnapshotSet::KeepStorageFiles()
{
    ZRecursiveReadWriteLock::WriteLocker locker(mLock);
    if (!locker.IsLocked()) {
        ZRecursiveReadWriteLock::ReportRefusedWrite("ZVideoSnapshotSet::KeepStorageFiles");
        return;
    }
    for (IDataStorage* storage : { mPaths.get(), mTimes.get() }) {
        if (auto* cache = dynamic_cast<ZStorageCacheBase*>(storage)) {
            cache->SetOwnsFile(false);
            cache->SetDeleteOnClose(false);
        }
    }
}

// Replay

void ZVideoSnapshotSet::BeginReplay(ZData::IDataReplayControl* control)
{
    if (!control || mReplayLimited.load())
        return;
    mReplayControl = control;
    {
        ZRecursiveReadWriteLock::ReadLocker locker(mLock);
        const uint32_t count = mPaths ? mPaths->GetCount() : 0;
        mVisibleCount.store(count);
        if (count > 0 && mTimes)
            mTimes->GetValueAt(count - 1, mReplayTime);
        mReplayLimited.store(true);
    }
    // Adding the same handler twice keeps one subscription.
    control->ReplayTimeUpdated.AddHandler(ZTwoArgDelegate(this, &ZVideoSnapshotSet::OnReplayTimeUpdated));
}

void ZVideoSnapshotSet::OnReplayTimeUpdated(
    ZData::IDataReplayControl&, ZData::ZDataReplayTimeUpdatedEventArgs& args)
{
    if (!mReplayLimited.load())
        return;
    mReplayTime = args.mTime;
    const double now = mReplayTime.GetRealValue();
    const uint32_t old = mVisibleCount.load();
    uint32_t count = 0;
    bool firstUsable = false;
    bool lastUsable = false;
    ZDataValue first;
    ZDataValue last;
    {
        ZRecursiveReadWriteLock::ReadLocker locker(mLock);
        count = mPaths ? mPaths->GetCount() : 0;
        if (count > 0 && mTimes) {
            firstUsable = mTimes->GetValueAt(0, first) == ZData::NoError && first.IsUsable();
            lastUsable = mTimes->GetValueAt(count - 1, last) == ZData::NoError && last.IsUsable();
        }
    }
    if (firstUsable && CompareWithTolerance(now, first.GetValue(), ReplayTolerance) < 0 && old != 0) {
        mVisibleCount.store(0);
        RaiseDataChanged(0, int32_t(old) - 1, ZData::ChangeDeleted, true);
        return;
    }
    if (old < count && lastUsable && CompareWithTolerance(now, last.GetValue(), ReplayTolerance) > 0) {
        mVisibleCount.store(count);
        RaiseDataChanged(int32_t(old), int32_t(count) - 1, ZData::ChangeAppended, true);
        return;
    }
    uint32_t found = ZData::NoIndex;
    {
        ZRecursiveReadWriteLock::ReadLocker locker(mLock);
        if (mTimes)
            found = mTimes->FindNearestIndex(mReplayTime, false, true);
    }
    if (found == ZData::NoIndex)
        return;
    if (found >= count)
        found = old - 1;
    const uint32_t wanted = found + 1;
    if (wanted < old) {
        mVisibleCount.store(wanted);
        RaiseDataChanged(int32_t(wanted), int32_t(old) - 1, ZData::ChangeDeleted, true);
    } else if (wanted > old) {
        mVisibleCount.store(wanted);
        RaiseDataChanged(int32_t(old), int32_t(found), ZData::ChangeAppended, true);
    }
}

void ZVideoSnapshotSet::EndReplay()
{
    if (!mReplayLimited.load())
        return;
    if (mReplayControl)
        mReplayControl->ReplayTimeUpdated.RemoveHandler(
            ZTwoArgDelegate(this, &ZVideoSnapshotSet::OnReplayTimeUpdated));
    mReplayControl = nullptr;
    uint32_t count = 0;
    {
        ZRecursiveReadWriteLock::ReadLocker locker(mLock);
        count = mPaths ? mPaths->GetCount() : 0;
    }
    const uint32_t visible = mVisibleCount.load();
    mReplayLimited.store(false);
    mFlags[1] = false;
    mReplayTime.Clear();
    mVisibleCount.store(0);
    if (visible < count)
        RaiseDataChanged(int32_t(visible), int32_t(count) - 1, ZData::ChangeAppended, true);
}

// Identity and names

QVariant ZVideoSnapshotSet::ReadRunParameter(const QUuid& parameterId) const
{
    ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
    if (!control)
        return QVariant();
    QVariant value(QStringLiteral("NoFormat"));
    if (control->GetRunParameterValue(value, mRunNumber, parameterId) != 0)
        return QVariant();
    return value;
}

QString ZVideoSnapshotSet::GetName() const
{
    if (mDataGroup != DataGroupRun)
        return mName;
    return ReadRunParameter(BuiltInParameterIds[RunNameParameter]).toString();
}

void ZVideoSnapshotSet::SetName(const QString& name)
{
    if (mDataGroup == DataGroupRun) {
        ZData::IDataParameterControl* control = ZData::IDataParameterControl::Current();
        if (control && control->HasRun(mRunNumber))
            control->SetValue(mRunNumber, BuiltInParameterIds[RunNameParameter], QVariant(name));
        return;
    }
    if (name == mName)
        return;
    mName = name;
    ZData::ZDataSetNameChangedEventArgs args(name);
    NameChanged.Raise(*this, args);
}

QDateTime ZVideoSnapshotSet::GetStartTime() const
{
    return ReadRunParameter(BuiltInParameterIds[RunStartTimeParameter]).toDateTime();
}

QDateTime ZVideoSnapshotSet::GetStopTime() const
{
    return ReadRunParameter(BuiltInParameterIds[RunStopTimeParameter]).toDateTime();
}

ZDataToken ZVideoSnapshotSet::GetToken()
{
    ZData::IDataSource* source = mOwner ? mOwner->GetVideoDataSourceInterface() : nullptr;
    ZDataToken token = source ? source->GetDataToken() : ZDataToken();
    token.SetDataSetID(mRunId);
    return token;
}

bool ZVideoSnapshotSet::MatchesToken(const ZDataToken& token)
{
    ZData::IDataSource* source = mOwner ? mOwner->GetVideoDataSourceInterface() : nullptr;
    return source && token.GetEUID() == source->GetEUID() && token.GetDataSetID() == mRunId;
}

void ZVideoSnapshotSet::SetSymbol(const ZDataSymbol& symbol)
{
    if (symbol == mSymbol)
        return;
    mSymbol = symbol;
    ZData::ZDataSymbolChangedEventArgs args(mSymbol);
    SymbolChanged.Raise(*this, args);
}

void ZVideoSnapshotSet::OnDataParameterChanged(
    ZData::IDataParameterControl&, ZData::ZDataParameterValueChangedEventArgs& args)
{
    if (args.Group != mDataGroup || args.RowId != mRunId
        || args.ParameterId != BuiltInParameterIds[RunNameParameter])
        return;
    ZData::ZDataSetNameChangedEventArgs nameArgs(args.NewValue.toString());
    NameChanged.Raise(*this, nameArgs);
}

// Reads

uint32_t ZVideoSnapshotSet::VisibleCountLocked() const
{
    return mReplayLimited.load() ? mVisibleCount.load() : (mPaths ? mPaths->GetCount() : 0);
}

uint32_t ZVideoSnapshotSet::ReadText(uint32_t index, ZTextValue& out, uint32_t limit) const
{
    if (!mPaths)
        return ZData::UninitializedStorage;
    if (index >= limit)
        return ZData::InvalidIndex;
    return mPaths->GetTextAt(index, out);
}

uint32_t ZVideoSnapshotSet::ReadTexts(
    uint32_t first, uint32_t& count, QVector<ZTextValue>& out, uint32_t limit) const
{
    if (!mPaths)
        return ZData::UninitializedStorage;
    if (first >= limit) {
        count = 0;
        return ZData::InvalidIndex;
    }
    count = std::min(count, limit - first);
    return mPaths->GetTexts(first, count, out);
}

uint32_t ZVideoSnapshotSet::ReadTime(uint32_t index, ZDataValue& out, uint32_t limit) const
{
    if (!mTimes)
        return ZData::UninitializedStorage;
    if (index >= limit || index >= mTimes->GetCount())
        return ZData::InvalidIndex;
    return mTimes->GetValueAt(index, out);
}

uint32_t ZVideoSnapshotSet::GetCount()
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return VisibleCountLocked();
}

uint32_t ZVideoSnapshotSet::GetDisplayValue(uint32_t index, ZTextValue& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return ReadText(index, out, VisibleCountLocked());
}

uint32_t ZVideoSnapshotSet::GetValue(uint32_t, ZDataValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZVideoSnapshotSet::GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return ReadTexts(first, count, out, VisibleCountLocked());
}

uint32_t ZVideoSnapshotSet::GetValues(uint32_t, uint32_t&, QVector<ZDataValue>&)
{
    return ZData::InvalidOperation;
}

uint32_t ZVideoSnapshotSet::AreValuesUnset(uint32_t first, uint32_t&, bool& allUnset)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    if (!mPaths)
        return ZData::UninitializedStorage;
    allUnset = false;
    return first >= VisibleCountLocked() ? ZData::InvalidIndex : ZData::NoError;
}

uint32_t ZVideoSnapshotSet::GetDisplayValueAt(const ZDataValue& x, uint32_t& index, ZTextValue& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    if (!mPaths || !mTimes)
        return ZData::UninitializedStorage;
    index = mTimes->FindValue(x);
    if (index == ZData::NoIndex)
        return ZData::ValueNotFound;
    return mPaths->GetTextAt(index, out);
}

uint32_t ZVideoSnapshotSet::GetValueAt(const ZDataValue&, uint32_t&, ZDataValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZVideoSnapshotSet::GetLastDisplayValue(ZTextValue& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    if (!mPaths)
        return ZData::UninitializedStorage;
    const uint32_t visible = VisibleCountLocked();
    return visible == 0 ? ZData::ValueNotFound : mPaths->GetTextAt(visible - 1, out);
}

uint32_t ZVideoSnapshotSet::GetLastValue(ZDataValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZVideoSnapshotSet::GetLastValidDisplayValue(ZTextValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZVideoSnapshotSet::GetLastValidValue(ZDataValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZVideoSnapshotSet::GetCurrentValue(ZDataValue&)
{
    return ZData::InvalidOperation;
}

uint32_t ZVideoSnapshotSet::GetIndependentValue(uint32_t index, ZDataValue& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return ReadTime(index, out, VisibleCountLocked());
}

uint32_t ZVideoSnapshotSet::GetIndependentValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    if (!mTimes)
        return ZData::UninitializedStorage;
    const uint32_t limit = std::min(VisibleCountLocked(), mTimes->GetCount());
    if (first >= limit) {
        count = 0;
        return ZData::InvalidIndex;
    }
    count = std::min(count, limit - first);
    return mTimes->GetValues(first, count, out);
}

uint32_t ZVideoSnapshotSet::FindIndex(const ZDataValue& x, bool roundUp, bool mustBeInRange)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    if (!mTimes)
        return ZData::NoIndex;
    const uint32_t found = mTimes->FindNearestIndex(x, roundUp, mustBeInRange);
    if (!mReplayLimited.load() || found == ZData::NoIndex)
        return found;
    const uint32_t visible = mVisibleCount.load();
    if (found >= mTimes->GetCount() || found >= visible)
        return roundUp ? ZData::NoIndex : visible - 1;
    return found;
}

uint32_t ZVideoSnapshotSet::GetIndexOf(const ZDataValue& x)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return mTimes ? mTimes->FindValue(x) : ZData::NoIndex;
}

uint32_t ZVideoSnapshotSet::GetFullCount()
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return mPaths ? mPaths->GetCount() : 0;
}

uint32_t ZVideoSnapshotSet::GetDisplayValueFull(uint32_t index, ZTextValue& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return ReadText(index, out, mPaths ? mPaths->GetCount() : 0);
}

uint32_t ZVideoSnapshotSet::GetDisplayValuesFull(uint32_t first, uint32_t& count, QVector<ZTextValue>& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return ReadTexts(first, count, out, mPaths ? mPaths->GetCount() : 0);
}

uint32_t ZVideoSnapshotSet::GetIndependentValueFull(uint32_t index, ZDataValue& out)
{
    ZRecursiveReadWriteLock::ReadLocker locker(mLock);
    return ReadTime(index, out, mPaths ? mPaths->GetCount() : 0);
}

// Persistence

void ZVideoSnapshotSet::Save(QDomElement& element)
{
    QDomDocument document = element.ownerDocument();
    element.setAttribute(SnapshotSetNames::Name, mName);
    element.setAttribute(SnapshotSetNames::SetID, mRunId.toString());
    element.setAttribute(SnapshotSetNames::DataGroupNumber, QString::number(mRunNumber));
    XmlWriteBoolAttribute(element, SnapshotSetNames::ReadOnly, mReadOnly);
    {
        ZRecursiveReadWriteLock::ReadLocker locker(mLock);
        const std::pair<const QString*, IDataStorage*> storages[]
            = { { &SnapshotSetNames::Dependent, mPaths.get() },
                  { &SnapshotSetNames::Independent, mTimes.get() } };
        for (const auto& storage : storages) {
            if (!storage.second)
                continue;
            QDomElement child = document.createElement(*storage.first);
            XmlWriteIntAttribute(child, SnapshotSetNames::StorageType, storage.second->GetStorageType());
            storage.second->Save(child);
            element.appendChild(child);
        }
    }
    if (IsSnapshotOffsetBeyondLimit(mSyncOffset))
        qDebug() << "Suspicious Sync offset in ZVideoSnapshotSet::Save!!!";
    if (mSyncOffset != 0.0 && std::isfinite(mSyncOffset))
        element.setAttribute(SnapshotSetNames::SyncOffset, QString::number(mSyncOffset, 'g', 17));
    QDomElement symbol = document.createElement(DataSetElementNames::DataSymbol);
    mSymbol.Save(symbol);
    element.appendChild(symbol);
}

void ZVideoSnapshotSet::Load(QDomElement& element)
{
    mName = element.attribute(SnapshotSetNames::Name);
    mRunId = QUuid(element.attribute(SnapshotSetNames::SetID));
    bool ok = false;
    const uint number = element.attribute(SnapshotSetNames::DataGroupNumber).toUInt(&ok);
    mRunNumber = ok && number <= uint(std::numeric_limits<int32_t>::max()) ? number : 0;
    if (element.hasAttribute(SnapshotSetNames::ReadOnly))
        XmlReadBoolAttribute(element, SnapshotSetNames::ReadOnly, mReadOnly);
    mSyncOffset = 0.0;
    if (element.hasAttribute(SnapshotSetNames::SyncOffset)) {
        const double offset = element.attribute(SnapshotSetNames::SyncOffset).toDouble(&ok);
        mSyncOffset = ok && std::isfinite(offset) ? offset : 0.0;
    }
    {
        ZRecursiveReadWriteLock::WriteLocker locker(mLock);
        if (!locker.IsLocked()) {
            ZRecursiveReadWriteLock::ReportRefusedWrite("ZVideoSnapshotSet::Load");
            return;
        }
        QDomElement paths = element.firstChildElement(SnapshotSetNames::Dependent);
        if (!paths.isNull()) {
            mPaths = std::make_unique<ZStringCache>(false);
            mPaths->SetEpsilon(StorageTolerance);
            mPaths->Load(paths);
        }
        QDomElement times = element.firstChildElement(SnapshotSetNames::Independent);
        if (!times.isNull()) {
            mTimes = std::make_unique<ZDataCache>(false);
            mTimes->SetEpsilon(StorageTolerance);
            mTimes->Load(times);
        }
        CheckLoadedSnapshots();
    }
    if (IsSnapshotOffsetBeyondLimit(mSyncOffset))
        mSyncOffset = 0.0;
    QDomElement symbol = element.firstChildElement(DataSetElementNames::DataSymbol);
    if (!symbol.isNull())
        mSymbol.Load(symbol);
}

void ZVideoSnapshotSet::CheckLoadedSnapshots()
{
    if (!mPaths || !mTimes)
        return;
    uint32_t count = std::min(mPaths->GetCount(), mTimes->GetCount());
    if (count != mPaths->GetCount() || count != mTimes->GetCount())
        qWarning().noquote() << QStringLiteral(
            "ZVideoSnapshotSet::Load : %1 pictures with %2 times; %3 are read")
                                    .arg(mPaths->GetCount())
                                    .arg(mTimes->GetCount())
                                    .arg(count);
    if (count > MaxLoadedSnapshots) {
        qWarning().noquote() << QStringLiteral(
            "ZVideoSnapshotSet::Load : more than %1 snapshots; the rest are not read")
                                    .arg(MaxLoadedSnapshots);
        count = MaxLoadedSnapshots;
    }
    struct Snapshot
    {
        double mTime;
        QString mPath;
    };
    std::vector<Snapshot> snapshots;
    snapshots.reserve(count);
    bool changed = count != mPaths->GetCount() || count != mTimes->GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZDataValue time;
        ZTextValue path;
        mTimes->GetValueAt(i, time);
        mPaths->GetTextAt(i, path);
        if (!time.IsSet() || !std::isfinite(time.GetRealValue())) {
            changed = true;
            continue;
        }
        QString text = path.GetText();
        if (!text.isEmpty() && OrvikVideo::ConfinedContentPath(ContentImages, text).isEmpty()) {
            text.clear();
            changed = true;
        }
        snapshots.push_back({ time.GetRealValue(), text });
    }
    if (snapshots.size() < count)
        qWarning().noquote() << QStringLiteral(
            "ZVideoSnapshotSet::Load : %1 snapshots without a time are dropped")
                                    .arg(count - uint32_t(snapshots.size()));
    const auto earlier = [](const Snapshot& a, const Snapshot& b) { return a.mTime < b.mTime; };
    if (!std::is_sorted(snapshots.begin(), snapshots.end(), earlier)) {
        qWarning().noquote()
            << "ZVideoSnapshotSet::Load : the snapshots are not in time order; they are sorted";
        std::stable_sort(snapshots.begin(), snapshots.end(), earlier);
        changed = true;
    }
    if (!changed)
        return;
    mPaths = MakeStorage(-1);
    mTimes = MakeStorage(1);
    for (const Snapshot& snapshot : snapshots) {
        mTimes->AppendValue(ZDataValue::MakeSet(snapshot.mTime));
        mPaths->AppendText(ZTextValue(snapshot.mPath));
    }
}
