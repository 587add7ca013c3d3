/*
 * Builds data sets for snapshots and keeps the names of the measurement decorated like those of
 * its base source. The constructor or LoadSourceSettings sets the base id and then calls
 * FollowBase, which subscribes to the base and copies its channel name and flags. Later notices
 * from the base update those copies and are passed on as this source's own notices. The base is
 * looked up by id whenever it is needed and no pointer to it is kept, so a base that has left the
 * repository is simply not found.
 */
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDebug>
#include <QDomElement>

namespace {
const QString UserBuffStorageTypeKey = QStringLiteral("UserBuffStorageType");
const QString MeasurementIndVarTypeKey = QStringLiteral("MeasurementIndVarType");
const QString NaturalIndependentVarTypeKey = QStringLiteral("NaturalIndependentVarType");
const QString NaturalIndependentDataSourceIDKey = QStringLiteral("NaturalIndependentDataSourceID");
const QString BaseSourceIDKey = QStringLiteral("BaseSourceID");
const QString MeasurementSnapshotTypeKey = QStringLiteral("MeasurementSnapshotType");

constexpr int32_t IndexIndependent = 2;
constexpr int32_t NumberStorage = 1;
constexpr int32_t LabelDecorated = 1;
constexpr int32_t LabelWithSymbolName = 8;
constexpr int32_t SymbolLabel = 3;

// The base's symbol decoration; only sensor measurements and snapshots carry one.
bool BaseShowsChannelInSymbol(ZData::IDataSource& base)
{
    if (const auto* sensor = dynamic_cast<const ZSensorMeasurement*>(&base))
        return sensor->GetShowChannelIDNameInSymbol();
    // A snapshot can be the base of another snapshot, so the decoration passes along the chain:
    // the inner one announces its change and the outer one asks it here.
    if (const auto* snapshot = dynamic_cast<const ZSnapshotMeasurement*>(&base))
        return snapshot->GetShowChannelIDInSymbol();
    return false;
}

bool IsDataSourceImplementation(ZData::IDataSource& base)
{
    return dynamic_cast<ZDataSource*>(&base) != nullptr;
}

QUuid ReadUuidAttribute(const QDomElement& element, const QString& key)
{
    // A missing attribute or a text that is not a UUID gives a null id, which FindBase treats as
    // no base.
    return QUuid(element.attribute(key));
}
} // namespace

ZSnapshotMeasurement::ZSnapshotMeasurement(
    const QUuid& euid, int32_t genericType, const QUuid& baseSourceId, int32_t snapshotType)
    : ZDataMeasurementFace<ZData::ISnapshotMeasurement>(euid)
    , mIndependentVariableType(IndexIndependent)
    , mValueStorageKind(NumberStorage)
    , mBaseSourceId(baseSourceId)
    , mSnapshotType(snapshotType)
{
    // SetGenericType is overridden to do nothing in this class, so the type has to be stored
    // through this call.
    StoreGenericType(genericType);
    // CreateSnapshotDataSet gives new data sets the current group, so the group must be set before
    // the first snapshot is added.
    SetDataGroup(DataGroupOfType(snapshotType));
    FollowBase();
}

ZSnapshotMeasurement::ZSnapshotMeasurement()
    : ZDataMeasurementFace<ZData::ISnapshotMeasurement>(QUuid())
{
    SetDataGroup(DataGroupNone);
}

ZSnapshotMeasurement::~ZSnapshotMeasurement()
{
    // The faces then announce the deletion of the source itself.
    DeleteAllDataSets();
    // The base may have been removed before this object. Looking it up again, instead of keeping a
    // pointer from FollowBase, means the handlers are removed only from a base the repository
    // still returns.
    if (ZData::IDataSource* base = FindBase()) {
        base->DisplayTextChanged.RemoveHandler(
            ZOneArgDelegate(this, &ZSnapshotMeasurement::OnBaseDisplayTextChanged));
        base->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &ZSnapshotMeasurement::OnBaseNameChanged));
    }
}

int32_t ZSnapshotMeasurement::DataGroupOfType(int32_t snapshotType)
{
    switch (snapshotType) {
    case HistogramSnapshot:
        return DataGroupHistogramSnapshot;
    case FFTSnapshot:
        return DataGroupFFTSnapshot;
    default:
        return DataGroupNone;
    }
}

void ZSnapshotMeasurement::SetNaturalIndependentVariableType(int32_t type)
{
    // Type 5 set here keeps the stored source id. Type 2 set after SetNaturalIndependentSource
    // clears it, so an id is not saved beside a type that has no use for it.
    mNaturalIndependentType = type;
    if (type != NaturalIndependentSource)
        mNaturalIndependentSourceId = QUuid();
}

void ZSnapshotMeasurement::SetNaturalIndependentSource(const QUuid& sourceId)
{
    mNaturalIndependentType = NaturalIndependentSource;
    mNaturalIndependentSourceId = sourceId;
}

// Base source

ZData::IDataSource* ZSnapshotMeasurement::FindBase() const
{
    // A snapshot of itself would follow its own announcements.
    if (mBaseSourceId.isNull() || mBaseSourceId == GetEUID())
        return nullptr;
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->GetDataSource(mBaseSourceId) : nullptr;
}

void ZSnapshotMeasurement::FollowBase()
{
    ZData::IDataSource* base = FindBase();
    if (!base) {
        if (!mBaseSourceId.isNull())
            qWarning().noquote() << QStringLiteral(
                "ZSnapshotMeasurement : the base source %1 of \"%2\" is not in the repository; its "
                "names follow no channel")
                                        .arg(mBaseSourceId.toString(), GetLongName().left(64));
        return;
    }
    // The subscription comes before the class check below. A base that is not a ZDataSource
    // therefore still delivers display-text notices, while its flags are not copied here and its
    // symbol notices are dropped in OnBaseNameChanged.
    base->DisplayTextChanged.AddHandler(
        ZOneArgDelegate(this, &ZSnapshotMeasurement::OnBaseDisplayTextChanged));
    base->NameChanged.AddHandler(ZTwoArgDelegate(this, &ZSnapshotMeasurement::OnBaseNameChanged));
    if (!IsDataSourceImplementation(*base))
        return;
    mChannelIdName = base->GetChannelIDName();
    mShowChannelIdName = base->GetShowChannelIDName();
    mShowChannelIdInSymbol = BaseShowsChannelInSymbol(*base);
}

void ZSnapshotMeasurement::OnBaseDisplayTextChanged(ZData::IDataSource& base)
{
    // The comparison is with this snapshot's own flag, which SetShowChannelIDName may have
    // changed. If the base shows the channel and the snapshot was set to hide it, the next
    // display-text notice of the base turns it on again.
    const bool show = base.GetShowChannelIDName();
    if (show == mShowChannelIdName)
        return;
    mChannelIdName = base.GetChannelIDName();
    mShowChannelIdName = show;
    FireSourceChanged();
}

void ZSnapshotMeasurement::OnBaseNameChanged(ZData::IDataSource& base, ZData::ZNameChangedEventArgs& args)
{
    if (args.mNameKind != ZData::ZNameChangedEventArgs::SymbolName || !IsDataSourceImplementation(base))
        return;
    const bool show = BaseShowsChannelInSymbol(base);
    if (show == mShowChannelIdInSymbol)
        return;
    // The old text must be taken before the flag and the channel name change, because the notice
    // carries both texts and GetDisplaySymbolName builds its answer from the current fields.
    const QString before = GetDisplaySymbolName();
    mShowChannelIdInSymbol = show;
    mChannelIdName = base.GetChannelIDName();
    ZData::ZNameChangedEventArgs changed(
        before, GetDisplaySymbolName(), ZData::ZNameChangedEventArgs::SymbolName);
    FireNameChanged(changed);
}

void ZSnapshotMeasurement::SetShowChannelIDName(bool show)
{
    if (show == mShowChannelIdName)
        return;
    // Changes the long and short display names of this snapshot alone; the base is not told, and
    // the symbol has its own flag.
    mShowChannelIdName = show;
    FireSourceChanged();
}

// Names

QString ZSnapshotMeasurement::GetDisplayLongName() const
{
    return mShowChannelIdName ? JoinValueAndUnit(GetLongName(), mChannelIdName, false, false) : GetLongName();
}

QString ZSnapshotMeasurement::GetDisplayShortName() const
{
    return mShowChannelIdName ? JoinValueAndUnit(GetShortName(), mChannelIdName, false, false)
                              : GetShortName();
}

QString ZSnapshotMeasurement::GetDisplaySymbolName() const
{
    return mShowChannelIdInSymbol ? JoinValueAndUnit(GetSymbolName(), mChannelIdName, true, false)
                                  : GetSymbolName();
}

QString ZSnapshotMeasurement::GetDisplayLabel(int32_t kind, int32_t flags) const
{
    // The flags are bits and act in this order: 1 joins the channel name, 8 then joins the symbol
    // name, so 9 does both. Bit 1 decides alone here; the flag for showing the channel name is not
    // consulted. Kind 3 passes true to both joins, as the symbol text needs its own form.
    QString text = GetNameOfKind(kind);
    if (flags & LabelDecorated)
        text = JoinValueAndUnit(text, mChannelIdName, kind == SymbolLabel, false);
    if (flags & LabelWithSymbolName)
        text = JoinValueAndUnitSimple(text, GetSymbolName(), kind == SymbolLabel);
    return text;
}

// Data sets

void ZSnapshotMeasurement::CreateSnapshotDataSet(const QString& name, QUuid& dataSetId, int32_t number)
{
    // The id goes both ways: a given id is kept, and a null one is replaced so that the caller can
    // reach the new data set through GetDataEdit.
    if (dataSetId.isNull())
        dataSetId = ZExperimentUIDManager::Instance().CreateUID();
    ZDataRepository* repository = ZDataRepository::Instance();
    IDataStorage* values
        = repository ? repository->CreateCache(mValueStorageKind, 0, 1e-9, false, false) : nullptr;
    if (!values) {
        qWarning().noquote() << QStringLiteral("ZSnapshotMeasurement::CreateSnapshotDataSet : no storage of "
                                               "kind %1 for \"%2\"; no data set was made")
                                    .arg(mValueStorageKind)
                                    .arg(name.left(64));
        return;
    }
    // The independent column is an index cache, so the rows are numbered and not measured. The
    // name is set before AddDataSet, so the data set already has it when it joins the measurement.
    auto* dataSet = new ZDataSet(dataSetId, uint32_t(number), GetDataGroup(), false, mIndependentVariableType,
        ZDataRepository::CreateIndexCache(), values, this);
    dataSet->SetNameDirect(name);
    AddDataSet(dataSet);
}

ZData::IDataEdit* ZSnapshotMeasurement::GetDataEdit(const QUuid& dataSetId)
{
    return GetDataSet(dataSetId);
}

void ZSnapshotMeasurement::DeleteDataSet(const QUuid& dataSetId, bool keepForUndo)
{
    ZDataMeasurement::DeleteDataSet(dataSetId, keepForUndo);
}

void ZSnapshotMeasurement::UndeleteDataSet(const QUuid& dataSetId)
{
    ZDataMeasurement::UndeleteDataSet(dataSetId);
}

// Saved form

void ZSnapshotMeasurement::SaveSourceSettings(QDomElement& element)
{
    ZDataMeasurement::SaveSourceSettings(element);
    if (element.isNull())
        return;
    XmlWriteIntAttribute(element, UserBuffStorageTypeKey, mValueStorageKind);
    XmlWriteIntAttribute(element, MeasurementIndVarTypeKey, mIndependentVariableType);
    XmlWriteIntAttribute(element, NaturalIndependentVarTypeKey, mNaturalIndependentType);
    element.setAttribute(NaturalIndependentDataSourceIDKey, mNaturalIndependentSourceId.toString());
    element.setAttribute(BaseSourceIDKey, mBaseSourceId.toString());
    XmlWriteIntAttribute(element, MeasurementSnapshotTypeKey, mSnapshotType);
}

void ZSnapshotMeasurement::LoadSourceSettings(QDomElement& element)
{
    // The base class must load first: it brings the EUID that FindBase compares with the base id,
    // and the long name that FollowBase writes in its warning.
    ZDataMeasurement::LoadSourceSettings(element);
    if (element.isNull())
        return;
    mValueStorageKind = XmlIntAttributeOr(element, UserBuffStorageTypeKey, 0);
    mIndependentVariableType = XmlIntAttributeOr(element, MeasurementIndVarTypeKey, 0);
    mNaturalIndependentType = XmlIntAttributeOr(element, NaturalIndependentVarTypeKey, 0);
    mNaturalIndependentSourceId = ReadUuidAttribute(element, NaturalIndependentDataSourceIDKey);
    // Without the attribute the base id stays as it was and nothing is subscribed.
    if (element.hasAttribute(BaseSourceIDKey)) {
        mBaseSourceId = ReadUuidAttribute(element, BaseSourceIDKey);
        FollowBase();
    }
    // A missing type is read as a histogram, which gives group 11 below.
    mSnapshotType = XmlIntAttributeOr(element, MeasurementSnapshotTypeKey, HistogramSnapshot);
    // As a new one: later snapshots of a reopened experiment keep their FFT or histogram group.
    SetDataGroup(DataGroupOfType(mSnapshotType));
}
