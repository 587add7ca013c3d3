/*
 * Supplies the time axis of the data model, as elapsed time or as date and time. A master sets its
 * own names, units and format and registers the preview run. A follower is hidden, starts with
 * copies of the master's settings and passes five of the master's change notices on to its own
 * listeners until DetachFromMaster. Both kinds get a preview data set during construction. Only a
 * master saves data set symbols; loaded ones wait in mSavedDataSetSymbols until OnDataSetCreated
 * meets a data set with the same number.
 */
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociation.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DataModelNames.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
// These three texts are part of the saved document: one DataSetAttributes element per data set,
// with its number as an attribute and a DataSymbol child. Changing one makes symbols in existing
// documents unreadable.
const QString DataSetAttributesElement = QStringLiteral("DataSetAttributes");
const QString DataGroupNumberAttribute = QStringLiteral("DataGroupNumber");
const QString DataSymbolElement = QStringLiteral("DataSymbol");
constexpr double FollowerInterval = 0.1;
constexpr double MasterInterval = 1.0;
constexpr int PreviewRecordingMode = 1;
constexpr int TimeGenericType = 1;
} // namespace

// The reference is writable and leads to the shared text in DataModelNames. InitTimeMeasurement
// copies the text into the preview run's row once, so a later change does not reach a row that
// already exists.
QString& ZTimeMeasurement::PreviewRunNameText()
{
    return DataModelNames::AutoRunName;
}

ZTimeMeasurement::ZTimeMeasurement(const QUuid& euid, bool isDateTime)
    : ZIndependentMeasurementFace(euid,
        isDateTime ? ZData::IIndependentMeasurement::DateTimeKind : ZData::IIndependentMeasurement::TimeKind,
        false, true, nullptr, nullptr)
    , mIsDateTime(isDateTime)
{
    InitTimeMeasurement();
}

// The master goes to the base, which answers GetReferenceMeasurement, and also into mMaster, which
// is used for the copies and the event handlers. DetachFromMaster clears only mMaster.
ZTimeMeasurement::ZTimeMeasurement(
    const QUuid& euid, bool isDateTime, ZTimeMeasurement* master, ZDataBundle* bundle)
    : ZIndependentMeasurementFace(euid,
        isDateTime ? ZData::IIndependentMeasurement::DateTimeKind : ZData::IIndependentMeasurement::TimeKind,
        false, true, master, bundle)
    , mIsDateTime(isDateTime)
    , mMaster(master)
{
    // Called from the body because it needs mMaster and mIsDateTime set, and because it hands this
    // object to event handlers and to a data set.
    InitTimeMeasurement();
}

ZTimeMeasurement::~ZTimeMeasurement()
{
    // Comes before the handlers are removed. Without the detach after it, the master would go on
    // calling a follower that no longer exists.
    PrepareDestruction();
    DetachFromMaster();
}

void ZTimeMeasurement::InitTimeMeasurement()
{
    // Names the preview data set before it exists; it is inserted at the end of this method under
    // the same id and number.
    SetCurrentDataSet(PreviewDataSetId(), PreviewDataGroupNumber);
    SetDataGroup(DataGroupRun);
    StoreGenericType(TimeGenericType);
    SetHidden(mMaster != nullptr);
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    // Stays 0 for a master; only a follower replaces it with its own independent variable type.
    int32_t indVarType = 0;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (mMaster) {
        StoreUnits(mMaster->GetBaseUnit(), mMaster->GetDefaultUnit());
        StoreLongName(mMaster->GetLongName());
        StoreShortName(mMaster->GetShortName());
        StoreSymbolName(mMaster->GetSymbolName());
        // The qualified call is needed: the override in this class would send the format to the
        // master and raise a notice instead of storing a copy here.
        ZDataMeasurement::SetNumberFormatter(mMaster->GetNumberFormatter());
        // The master's Deleted notice reaches the base, which lets go of the master.
        ZData::IDataSource* master = mMaster->GetDataSourceInterface();
        // Each handler added here needs its counterpart in DetachFromMaster. One missing there
        // would leave the master holding a pointer to a destroyed follower.
        master->NameChanged.AddHandler(ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterNameChanged));
        master->DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterUnitChanged));
        master->NumberFormatterChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterNumberFormatterChanged));
        master->NamingConventionChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterNamingConventionChanged));
        master->ShowUnitsChanged.AddHandler(
            ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterShowUnitsChanged));
        StoreFixedInterval(FollowerInterval);
        independent = ZDataRepository::CreateIntervalCache(FollowerInterval);
        dependent = ZDataRepository::CreateIntervalCache(FollowerInterval);
        indVarType = GetIndependentVariableType();
        // A follower can be made while a recording is set up, so it takes over the repository's
        // mode. Without a repository the mode stays as the base set it.
        if (repository)
            SetCollectionMode(repository->GetRecordingMode());
    } else {
        ApplyNamesOfKind();
        // Base unit and default unit start out equal: 0 for date and time, TimeUnit for elapsed
        // time.
        StoreUnits(mIsDateTime ? 0 : TimeUnit, mIsDateTime ? 0 : TimeUnit);
        ZNumberFormatter format = ZDataMeasurement::GetNumberFormatter();
        if (mIsDateTime) {
            format.SetDateTimeFormat(1);
            format.SetOutputFormatMode(ZNumberFormatter::DateTimeSecondsMode);
        } else {
            format.SetFixedDecimals(3);
            format.SetOutputFormatMode(ZNumberFormatter::FixedDecimalsMode);
        }
        ZDataMeasurement::SetNumberFormatter(format);
        if (ZDataParameterManager* manager = ZDataParameterManager::Instance()) {
            // The preview run is shared by all masters, so only the first one registers it. A
            // second master, such as the date and time one made after the elapsed time one, finds
            // the run and leaves its row alone.
            if (!manager->HasRun(PreviewRunNumber)) {
                const QUuid& row = PreviewDataSetId();
                // The row has to exist before its number, name and recording mode can be set.
                manager->AddRunRow(row);
                manager->SetRunRowValue(
                    row, BuiltInParameterIds[RunNumberParameter], QVariant(PreviewRunNumber), true, false);
                manager->SetRunRowValue(
                    row, BuiltInParameterIds[RunNameParameter], PreviewRunNameText(), true, false);
                manager->SetRunRowValue(
                    row, BuiltInParameterIds[RecordingModeParameter], PreviewRecordingMode, true, false);
            }
        }
        StoreFixedInterval(MasterInterval);
        independent = ZDataRepository::CreateIndexCache();
        dependent = ZDataRepository::CreateIndexCache();
    }
    // Must come before the replay is attached, so that the follower already has its preview data
    // set by then. The new data set takes over both storages.
    InsertDataSet(new ZDataSet(PreviewDataSetId(), uint32_t(PreviewDataGroupNumber), DataGroupRun, true,
        indVarType, independent, dependent, this));
    // A follower made during a replay shows the replayed run as far as the replay has come.
    if (mMaster && repository
        && repository->GetCollectionState().mCollectionKind == ZData::CollectionState::Replay)
        AttachReplay(repository->GetCollectionState().mCurrentRunId, repository->GetDataReplayControl());
}

void ZTimeMeasurement::ApplyNamesOfKind()
{
    // The long name also becomes the measurement name. InitDefaults calls this again for a master,
    // which puts back the names of its kind over any the user gave.
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    const QString longName = catalog.TranslateMeasurementString(mIsDateTime ? "DateTimeMeas" : "Time");
    ZDataSource::SetMeasurementName(longName);
    StoreLongName(longName);
    StoreShortName(catalog.TranslateMeasurementString(mIsDateTime ? "DateTimeMeasSN" : "time"));
    StoreSymbolName(catalog.TranslateSymbolString(mIsDateTime ? "DateTimeSymbol" : "t"));
}

void ZTimeMeasurement::AttachToMasterIfUnassociated()
{
    // Does nothing for a master, which has no reference measurement, or for a follower that
    // already has an association. Calling it twice therefore adds the link to the master only
    // once.
    ZIndependentMeasurement* master = GetReferenceMeasurement();
    if (master && CountAssociations() == 0)
        AddAssociation(master->GetDataToken());
}

double ZTimeMeasurement::GetResolution() const
{
    // The resolution is the fixed interval, so it follows whatever interval was stored last.
    return GetFixedInterval();
}

int32_t ZTimeMeasurement::GetTimeFormat() const
{
    // Decided by the output mode of the current format, not by mIsDateTime. An elapsed time
    // measurement given a date and time mode therefore answers DateAndTimeFormat.
    const int mode = GetNumberFormatter().GetOutputFormatMode();
    return mode == ZNumberFormatter::DateTimeSecondsMode || mode == ZNumberFormatter::DateTimeMillisecondsMode
        ? DateAndTimeFormat
        : ElapsedTimeFormat;
}

void ZTimeMeasurement::InitDefaults()
{
    // The base goes first so that the display range of 0 to 10 set here stands over its defaults.
    // A follower skips the names, since it took those from its master.
    ZIndependentMeasurement::InitDefaults();
    SetDefaultMinimumDisplayValue(0.0);
    SetDefaultMaximumDisplayValue(10.0);
    if (IsMaster())
        ApplyNamesOfKind();
}

void ZTimeMeasurement::SetNumberFormatter(const ZNumberFormatter& format)
{
    // Read before the change, because the notice needs the old format. A follower does not store
    // the new format itself but passes it to its master, so the change reaches everything that
    // follows this master.
    const ZNumberFormatter old = GetNumberFormatter();
    if (ZIndependentMeasurement* master = GetReferenceMeasurement())
        master->SetNumberFormatter(format);
    else
        ZDataMeasurement::SetNumberFormatter(format);
    ZData::ZNumberFormatterChangedEventArgs args(old, format);
    FireNumberFormatterChanged(args);
}

int32_t ZTimeMeasurement::GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum)
{
    // The range is fixed at 0 to 10 and does not depend on the data, so the call always reports
    // success.
    minimum = ZDataValue::MakeSet(0.0);
    maximum = ZDataValue::MakeSet(10.0);
    return ZData::NoError;
}

void ZTimeMeasurement::ResumeCollection(const QUuid& runId, int32_t mode)
{
    // The base goes first, since the collection data set is looked up afterwards. A fixed interval
    // cannot express a pause: at 0.1 the fourth row means 0.3, even if the run goes on at 5.0.
    // Both the run and the preview are therefore converted.
    ZIndependentMeasurement::ResumeCollection(runId, mode);
    if (ZDataSet* collection = GetCollectionDataSet())
        collection->MaterializeIntervalStorages();
    if (ZDataSet* preview = LookupDataSet(PreviewDataSetId()))
        preview->MaterializeIntervalStorages();
}

void ZTimeMeasurement::RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args)
{
    // The preview data set belongs to the construction of each time measurement and is not
    // announced as a new run; other data sets are passed on.
    if (args.mDataSetID != PreviewDataSetId())
        ZIndependentMeasurementFace::RaiseDataSetAdded(args);
}

// Following the master

void ZTimeMeasurement::OnAssociationAdded(ZDataAssociation&)
{
    // A follower that follows only its master drops it for its own data.
    if (GetReferenceMeasurement() && CountAssociations() == 1 && FollowsReference(*GetAssociation(0)))
        RemoveAssociationAt(0, false);
}

void ZTimeMeasurement::OnAssociationRemoved(ZDataAssociation& association, bool destroying)
{
    // A follower that lost its last own data falls back to its master; not while it goes.
    ZIndependentMeasurement* master = GetReferenceMeasurement();
    // Each part of the test matters. Without the FollowsReference check, the link to the master
    // that OnAssociationAdded has just removed could come straight back, and without the
    // destroying check a dying follower would gain a new association.
    if (master && CountAssociations() == 0 && !FollowsReference(association) && !destroying)
        AddAssociation(master->GetDataToken());
}

void ZTimeMeasurement::OnDataSetCreated(ZDataSet* dataSet, int32_t dataGroupNumber)
{
    if (!IsMaster() || !dataSet)
        return;
    // Loaded symbols are found by data group number, since the data sets may be created after the
    // settings are loaded. No entry means the data set keeps the symbol it has.
    const auto saved = mSavedDataSetSymbols.find(dataGroupNumber);
    if (saved == mSavedDataSetSymbols.end())
        return;
    dataSet->SetSymbol(saved.value());
    // Each saved symbol is used once. A later data set that reuses the number, say after run 3 was
    // deleted, does not inherit the old symbol.
    mSavedDataSetSymbols.erase(saved);
}

void ZTimeMeasurement::DetachFromMaster()
{
    // Makes a second call do nothing, and covers a master, which has nothing to detach from.
    if (!mMaster)
        return;
    ZData::IDataSource* master = mMaster->GetDataSourceInterface();
    // A handler is found again by the same object and method, so each delegate here has to repeat
    // the one added in InitTimeMeasurement.
    master->NameChanged.RemoveHandler(ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterNameChanged));
    master->DefaultUnitChanged.RemoveHandler(ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterUnitChanged));
    master->NumberFormatterChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterNumberFormatterChanged));
    master->NamingConventionChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterNamingConventionChanged));
    master->ShowUnitsChanged.RemoveHandler(
        ZTwoArgDelegate(this, &ZTimeMeasurement::OnMasterShowUnitsChanged));
    // Never reached again: the master may be on its way out.
    mMaster = nullptr;
}

void ZTimeMeasurement::OnMasterNameChanged(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args)
{
    // The master's arguments go on unchanged, so a listener of the follower sees the master's old
    // and new name. The other four handlers work the same way.
    FireNameChanged(args);
}

void ZTimeMeasurement::OnMasterUnitChanged(ZData::IDataSource&, ZData::ZUnitChangedEventArgs& args)
{
    FireUnitChanged(args);
}

void ZTimeMeasurement::OnMasterNumberFormatterChanged(
    ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs& args)
{
    // Only passes the notice on; the copy of the format taken at construction is not renewed here.
    FireNumberFormatterChanged(args);
}

void ZTimeMeasurement::OnMasterNamingConventionChanged(
    ZData::IDataSource&, ZData::ZNamingConventionEventArgs& args)
{
    FireNamingConventionChanged(args);
}

void ZTimeMeasurement::OnMasterShowUnitsChanged(ZData::IDataSource&, ZData::ZMeasurementShowUnitsArgs& args)
{
    FireShowUnitsChanged(args);
}

// Saved form

void ZTimeMeasurement::SaveSourceSettings(QDomElement& element)
{
    // A follower writes nothing, not even the base settings.
    if (!IsMaster() || element.isNull())
        return;
    ZIndependentMeasurement::SaveSourceSettings(element);
    QDomDocument document = element.ownerDocument();
    QList<ZDataSet*> dataSets;
    GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    for (ZDataSet* dataSet : qAsConst(dataSets)) {
        // The preview data set is made anew by the constructor, so its symbol is not saved;
        // calibration runs are left out as well.
        if (dataSet->GetID() == PreviewDataSetId() || dataSet->GetDataGroup() == DataGroupCalibrationRun)
            continue;
        QDomElement attributes = document.createElement(DataSetAttributesElement);
        attributes.setAttribute(DataGroupNumberAttribute, QString::number(dataSet->GetDataGroupNumber()));
        QDomElement symbol = document.createElement(DataSymbolElement);
        ZDataSymbol copy = dataSet->GetSymbol();
        copy.Save(symbol);
        attributes.appendChild(symbol);
        element.appendChild(attributes);
    }
}

void ZTimeMeasurement::LoadSourceSettings(QDomElement& element)
{
    // The base reads its part first; then symbols still waiting from an earlier load are dropped,
    // so they cannot land on data sets of the new document.
    ZIndependentMeasurement::LoadSourceSettings(element);
    mSavedDataSetSymbols.clear();
    for (QDomElement attributes = element.firstChildElement(DataSetAttributesElement); !attributes.isNull();
         attributes = attributes.nextSiblingElement(DataSetAttributesElement)) {
        bool ok = false;
        uint32_t number = attributes.attribute(DataGroupNumberAttribute).toUInt(&ok);
        // An entry whose number cannot be read is kept under 0 rather than skipped.
        if (!ok)
            number = 0;
        QDomElement symbolElement = attributes.firstChildElement(DataSymbolElement);
        // Without a saved symbol the data set of that number keeps the one it gets.
        if (symbolElement.isNull())
            continue;
        ZDataSymbol symbol;
        symbol.Load(symbolElement);
        // Nothing is applied yet: the symbol waits here for OnDataSetCreated. If a number occurs
        // twice, the last entry wins.
        mSavedDataSetSymbols.insert(int32_t(number), symbol);
    }
}
