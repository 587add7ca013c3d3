// ZDataRepository: making data sources, constants and bundles, with or without registering them.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleCurveFit.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZConfigurableMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCrossRunMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterCalculationMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZExperimentalConstant.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZImmediateCalculation.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZMultiMeasurementDataTransport.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSenseAndControlMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZClockTimerMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataTimer.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndexMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/DataParameterCodes.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/core/factory/ZExperimentUIDManager.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"

#include <QDebug>

#include <algorithm>

namespace Types = SourceTypeCodes;

namespace {
// The relationship a source records to a copy made of it.
constexpr int32_t CopyRelationship = 0;
// The same number as the DependantRelationship that DeleteVisiting and UndeleteVisiting ask
// GetRelatedSourceIdsByType for.
constexpr int32_t CopyRelationshipValue = 2;

// Sources made without an id from the caller get theirs here, so these ids come from one manager.
QUuid NewSourceId()
{
    return ZExperimentUIDManager::Instance().CreateUID();
}

} // namespace

// The common end of most Create methods. The token is taken and the name set before the source is
// added, so whoever hears of the new source finds it named, and the source is not touched again
// afterwards. Settings that listeners should see must be made before this call.
ZDataToken ZDataRepository::RegisterMade(ZDataSource* source, const QString& name)
{
    if (!source)
        return ZDataToken();
    const ZDataToken token = source->GetDataToken();
    source->SetLongName(name);
    AddDataSource(source->GetDataSourceInterface());
    return token;
}

// Constants

void ZDataRepository::AddConstantDefinition(
    int32_t id, const QString& name, const QString& symbol, const ZDataValue& value, const QString& unitText)
{
    // The custom unit marks the definition as one whose unit is plain text; AddPredefinedConstants
    // hands over the text only for that unit.
    mConstantDefinitions.append(ConstantDefinition {
        id, name, symbol, value, ZDataSource::CustomUnit, ZDataSource::CustomGenericType, unitText });
}

// The parameters come as generic type, then unit, while ConstantDefinition holds the unit first.
// Both are int32_t, so swapping them by mistake would still compile.
void ZDataRepository::AddConstantDefinitionWithUnit(int32_t id, const QString& name, const QString& symbol,
    const ZDataValue& value, int32_t genericType, int32_t unit)
{
    mConstantDefinitions.append(ConstantDefinition { id, name, symbol, value, unit, genericType, QString() });
}

// Takes a constant already given its unit and type, and completes it with name and value before it
// is announced. It puts the constant in mSources itself instead of going through AddDataSource, so
// the notice and the link to the master index are made here.
ZDataToken ZDataRepository::AddConstant(
    ZExperimentalConstant* constant, const QString& name, const ZDataValue& value)
{
    const ZDataToken token = constant->GetDataToken();
    constant->SetLongName(name);
    constant->SetMeasurementName(name);
    constant->SetValue(value);
    mSources.append(constant);
    RaiseSourceAdded(constant->GetDataSourceInterface());
    // An index over a constant counts its one row.
    if (mMasterIndex && !mMasterIndex->IsDeleted())
        mMasterIndex->AddAssociation(token);
    return token;
}

// The unit text is set before AddConstant announces the constant, so listeners see it with its
// unit.
ZDataToken ZDataRepository::CreateConstantWithUnitText(
    const QString& name, const ZDataValue& value, bool userDefined, const QString& unitText)
{
    auto* constant = new ZExperimentalConstant(NewSourceId(), userDefined);
    constant->SetCustomUnitText(unitText);
    return AddConstant(constant, name, value);
}

ZDataToken ZDataRepository::CreateConstant(const QString& name, const ZDataValue& value, bool userDefined)
{
    return AddConstant(new ZExperimentalConstant(NewSourceId(), userDefined), name, value);
}

// Fills the gaps only: with definitions 1, 2 and 3 and a document that brought constant 2, it
// makes 1 and 3. Calling it again adds nothing, so it can follow every load.
void ZDataRepository::AddPredefinedConstants()
{
    // Gathered once before the loop and not extended in it, so the ids of the definitions are
    // expected to differ from each other.
    QSet<int32_t> present;
    for (ZDataSource* source : qAsConst(mSources)) {
        const auto* constant = dynamic_cast<const ZExperimentalConstant*>(source);
        if (constant && !constant->IsUserDefined())
            present.insert(constant->GetConstantType());
    }
    for (const ConstantDefinition& definition : qAsConst(mConstantDefinitions)) {
        if (present.contains(definition.mId))
            continue;
        // The false makes it predefined: MayBeDeleted then refuses it, and
        // RemovePredefinedConstants takes it out before the next load.
        auto* constant = new ZExperimentalConstant(NewSourceId(), false);
        // This id is what the check above compares, and what LoadDataSources uses to find the name
        // of a constant that has none.
        constant->SetConstantType(definition.mId);
        // A definition without a symbol leaves the constant with the one it was made with.
        if (!definition.mSymbol.isEmpty())
            constant->SetSymbolName(definition.mSymbol);
        constant->SetDefinedUnit(definition.mGenericType, definition.mUnit);
        // The text applies to the custom unit only; a definition made with a unit code has an
        // empty text that must not be set.
        if (definition.mUnit == ZDataSource::CustomUnit)
            constant->SetCustomUnitText(definition.mUnitText);
        AddConstant(constant, definition.mName, definition.mValue);
    }
}

// Measurements

ZDataToken ZDataRepository::CreateUserEnteredData(const QString& name, int32_t column, int32_t kind, int32_t)
{
    // The third argument arrives as followRuns, so any kind other than 0 makes the data sets
    // follow the runs. The unnamed last argument is not used.
    return CreateUserEnteredDataWithId(name, column, kind, QUuid());
}

ZDataToken ZDataRepository::CreateSensorMeasurement(ZData::IDataSource* source, const QString& name)
{
    // Makes a virtual copy, which has its own EUID and remembers that of the real measurement. The
    // cast also fails for a null source, which then gives an empty token and a warning.
    auto* real = dynamic_cast<ZSensorMeasurement*>(source);
    if (!real) {
        qWarning() << "ZDataRepository::CreateSensorMeasurement : a copy is made of sensor measurements only";
        return ZDataToken();
    }
    auto* copy = new ZSensorMeasurement(NewSourceId(), real->GetEUID());
    // Bound before it is named, so that it takes the hardware's units and format.
    copy->AttachHardwareMeasurement(real->GetHardwareMeasurement());
    const ZDataToken token = RegisterMade(copy, name);
    // Recorded on the real measurement and pointing to the copy, once the copy is registered and
    // can be found by its EUID.
    real->AddRelationship(CopyRelationship, CopyRelationshipValue, copy->GetEUID());
    return token;
}

ZDataToken ZDataRepository::CreateDataParameterMeasurement(const QUuid& parameterId)
{
    // Needs a parameter the manager knows and does not hide; in other cases an empty token is
    // returned and nothing is made.
    ZDataParameterManager* manager = GetDataParameterManager();
    if (parameterId.isNull() || !manager)
        return ZDataToken();
    // GetParameterInfo fills these three. The group and the name go into the new measurement, and
    // the attributes only decide whether it may be made.
    int32_t group = 0;
    QString name;
    int32_t attributes = 0;
    if (manager->GetParameterInfo(parameterId, group, name, attributes) != DataParameterCodes::Done
        || (attributes & DataParameterCodes::Hidden))
        return ZDataToken();
    return RegisterMade(new ZDataParameterMeasurement(group, parameterId), name);
}

ZDataToken ZDataRepository::CreateClockTimerMeasurement(bool tracksRuns, bool useFixedLengthDataSets)
{
    // Numbered across experiments, as the names of the clocks made before.
    static int32_t clockCount = 0;
    // The count rises with every clock and does not fall when one is deleted, so a number is not
    // given out twice while the program runs. The first clock gets 1.
    const QString name = GetWellKnownName(UserClockTimeNamePattern).arg(++clockCount);
    return RegisterMade(new ZClockTimerMeasurement(NewSourceId(), tracksRuns, useFixedLengthDataSets), name);
}

// Makes two sources from one: for the name "Force" the mean is called "Force" and the deviation
// "ForceSD". An EUID that names no live source with data sets makes neither.
void ZDataRepository::CreateCrossRunMeasurements(const QUuid& sourceId, const QString& name)
{
    if (!FindLiveOfTypes(sourceId, &Types::IsDataSetSource))
        return;
    auto* mean = new ZCrossRunMeasurement(NewSourceId(), sourceId, ZDataMeasurement::DataGroupCrossRunMean);
    // Has to agree with the data group given to the constructor: true with the mean group, false
    // with the deviation group below.
    mean->SetMean(true);
    RegisterMade(mean, name);
    auto* deviation
        = new ZCrossRunMeasurement(NewSourceId(), sourceId, ZDataMeasurement::DataGroupCrossRunDeviation);
    deviation->SetMean(false);
    RegisterMade(deviation, name + QStringLiteral("SD"));
}

// Sources the caller configures and registers

ZData::IDataMeasurement* ZDataRepository::NewCalculationOfType(
    const QString& name, int32_t type, const QUuid& euid)
{
    // Nothing is registered here: the caller receives an object unknown to the repository and has
    // to add it after configuring it. A type that is no calculation returns null.
    if (!Types::IsCalculation(type)) {
        qWarning() << "ZDataRepository::NewCalculationOfType : no calculation of type" << type;
        return nullptr;
    }
    // A null id asks for a new one. A given id is used as it is and is not checked against the
    // sources present.
    const QUuid id = euid.isNull() ? NewSourceId() : euid;
    // A plain calculation has its own class. The parameter calculations share one, told apart by
    // the flag: true for run parameters, false for trial parameters.
    ZCalculationMeasurement* calculation = type == Types::Calculation
        ? new ZCalculationMeasurement(id)
        : new ZDataParameterCalculationMeasurement(id, type == Types::RunParameterCalculation);
    calculation->SetLongName(name);
    calculation->SetMeasurementName(name);
    return calculation;
}

ZData::IDataMeasurement* ZDataRepository::NewCalculationWithId(const QString& name, const QUuid& euid)
{
    return NewCalculationOfType(name, Types::Calculation, euid);
}

ZData::IDataMeasurement* ZDataRepository::NewCalculation(const QString& name)
{
    // The null id makes NewCalculationOfType draw a fresh one.
    return NewCalculationOfType(name, Types::Calculation, QUuid());
}

ZData::ISingleValueDataSource* ZDataRepository::NewImmediateCalculation(const QString& name)
{
    return NewImmediateCalculationWithId(name, QUuid());
}

// Returned without being registered. The steps are set only for a positive count, which also keeps
// a negative one from turning into a huge unsigned number in the cast.
ZData::IDataMeasurement* ZDataRepository::NewModelRange(
    const QString& name, double low, double high, int32_t points)
{
    auto* range = new ZModelRangeMeasurement(NewSourceId());
    range->SetLongName(name);
    range->SetMeasurementName(name);
    // Without steps the range first comes from the expression bound to it.
    if (points > 0)
        range->SetRangeBySteps(low, high, uint32_t(points));
    return range;
}

ZData::IDataSource* ZDataRepository::NewVideoDataSource(const QString& name)
{
    // The source is not in the repository yet; adding it is left to the caller, unlike
    // CreateVideoSnapshotSource, which registers what it makes.
    auto* source = new ZVideoDataSource(NewSourceId());
    source->SetLongName(name);
    return source->GetDataSourceInterface();
}

// Named first, then put in mSources and announced here, without going through RegisterMade and
// AddDataSource.
ZDataToken ZDataRepository::CreateVideoSnapshotSource(const QString& name, bool noSensor)
{
    auto* source = new ZVideoSnapshotDataSource(NewSourceId(), noSensor);
    const ZDataToken token = source->GetDataToken();
    source->SetLongName(name);
    source->SetMeasurementName(name);
    mSources.append(source);
    RaiseSourceAdded(source->GetDataSourceInterface());
    return token;
}

// Makes a bundle's own independent source. Time, date-time and wavelength sources follow the
// repository's master of that kind and need it to exist; an index source stands alone. Null is
// returned for an unknown kind or a missing master, and then nothing is added.
ZData::IIndependentMeasurement* ZDataRepository::CreateBundleIndependentSource(
    int32_t kind, ZDataBundle* bundle)
{
    // Both point to the same object: one as the source that goes into mSources, the other as the
    // interface given to the caller. They have to be set together, since only made is tested at
    // the end.
    ZDataSource* made = nullptr;
    ZData::IIndependentMeasurement* face = nullptr;
    const QUuid euid = NewSourceId();
    switch (kind) {
    case ZData::IIndependentMeasurement::TimeKind:
    case ZData::IIndependentMeasurement::DateTimeKind: {
        // The two time kinds share one class; the kind picks the master, and the flag passed below
        // has to match it.
        ZTimeMeasurement* master
            = kind == ZData::IIndependentMeasurement::TimeKind ? mMasterTime : mMasterDateTime;
        if (master) {
            auto* follower = new ZTimeMeasurement(
                euid, kind == ZData::IIndependentMeasurement::DateTimeKind, master, bundle);
            made = follower;
            face = follower;
        }
        break;
    }
    case ZData::IIndependentMeasurement::IndexKind: {
        // The false sets it apart from the master index, which CreateBuiltInSources makes with
        // true. It is hidden, as is the wavelength follower.
        auto* follower = new ZIndexMeasurement(euid, false);
        follower->SetVisible(false);
        made = follower;
        face = follower;
        break;
    }
    case ZData::IIndependentMeasurement::WavelengthKind:
        if (mMasterWavelength) {
            auto* follower = new ZWavelengthMeasurement(euid, mMasterWavelength, bundle);
            follower->SetVisible(false);
            made = follower;
            face = follower;
        }
        break;
    default:
        qWarning() << "ZDataRepository::CreateBundleIndependentSource : no independent source of kind"
                   << kind;
        return nullptr;
    }
    if (!made) {
        qWarning() << "ZDataRepository::CreateBundleIndependentSource : no master of kind" << kind
                   << "to follow; nothing was created";
        return nullptr;
    }
    // Added without RaiseSourceAdded, so the repository's listeners are not told of a source that
    // serves one bundle.
    mSources.append(made);
    return face;
}

// Makes the sources the rest of the repository relies on. They are put straight into mSources
// without a notice, and each has its use count raised once for the repository's own hold on it.
void ZDataRepository::CreateBuiltInSources()
{
    // The wavelength and index masters have fixed ids and can be found by them in any experiment.
    // The two time masters and the timer get new ids each time, which LoadMaster may replace with
    // those of a document.
    mMasterWavelength = new ZWavelengthMeasurement(WavelengthMeasurementId, nullptr, nullptr);
    mMasterWavelength->IncrementUseCount();
    mMasterWavelength->SetHidden(true);
    mSources.append(mMasterWavelength);
    mMasterIndex = new ZIndexMeasurement(RepositoryIndexMeasurementId, true);
    mMasterIndex->IncrementUseCount();
    mSources.append(mMasterIndex);
    mMasterTime = new ZTimeMeasurement(NewSourceId(), false);
    mMasterTime->IncrementUseCount();
    mSources.append(mMasterTime);
    mMasterDateTime = new ZTimeMeasurement(NewSourceId(), true);
    mMasterDateTime->IncrementUseCount();
    mSources.append(mMasterDateTime);
    // The timer is given the time master, so that one has to be made first.
    mDataTimer = new ZDataTimer(NewSourceId(), mMasterTime);
    mDataTimer->IncrementUseCount();
    mSources.append(mDataTimer);
}

// Bundles

ZData::IDataBundle* ZDataRepository::AddBundle(ZDataBundle* bundle)
{
    // Files the bundle and returns its interface. Filing the same bundle again changes nothing,
    // while another bundle with the same id is deleted first.
    if (!bundle)
        return nullptr;
    ZDataBundle* filed = mBundlesById.value(bundle->GetBundleId());
    if (filed == bundle)
        return bundle->GetDataBundle();
    // A bundle under the same id would otherwise be lost, and with it everything it holds.
    if (filed)
        DeleteBundle(filed->GetDataBundle());
    // The three maps hold the same bundles, two by id and one from the interface back to the id.
    // They must change together; DeleteBundle clears them again.
    mBundles.insert(bundle->GetBundleId(), bundle);
    mBundlesById.insert(bundle->GetBundleId(), bundle);
    mBundleIds.insert(bundle->GetDataBundle(), bundle->GetBundleId());
    return bundle->GetDataBundle();
}

ZDataBundle* ZDataRepository::FindBundle(const QUuid& bundleId) const
{
    return mBundlesById.value(bundleId);
}

ZData::IDataBundle* ZDataRepository::CreateBundle1D(ZData::IDataBundleOwner* owner)
{
    return AddBundle(new ZDataBundle1D(owner));
}

ZData::IDataBundle* ZDataRepository::CreateBundle2D(ZData::IDataBundleOwner* owner)
{
    return AddBundle(new ZDataBundle2D(owner));
}

ZData::IDataBundle* ZDataRepository::CreateBundlenD(ZData::IDataBundleOwner* owner)
{
    return AddBundle(new ZDataBundlenD(owner));
}

ZData::IDataBundle* ZDataRepository::CreateBundleFFT(ZData::IDataBundleOwner* owner)
{
    return AddBundle(new ZDataBundleFFT(owner));
}

ZData::IDataBundle* ZDataRepository::CreateBundleHistogram(ZData::IDataBundleOwner* owner)
{
    return AddBundle(new ZDataBundleHistogram(owner));
}

ZData::IDataBundle* ZDataRepository::CreateBundleCurveFit(ZData::IDataBundleOwner* owner)
{
    return AddBundle(new ZDataBundleCurveFit(owner));
}

bool ZDataRepository::HoldsBundle(const ZData::IDataBundle* bundle) const
{
    return !FiledBundleId(bundle).isNull();
}

// The pointer serves only as a key and is not followed, so it may be asked about a bundle that is
// no longer filed. Null and unknown bundles both give a null id.
QUuid ZDataRepository::FiledBundleId(const ZData::IDataBundle* bundle) const
{
    return bundle ? mBundleIds.value(bundle) : QUuid();
}

// Stored under the bundle's id, so a later record replaces the earlier one, and DeleteBundle drops
// it with the bundle. Only filed bundles are accepted.
bool ZDataRepository::SetBundleSamplingRecord(
    const ZData::IDataBundle* bundle, double period, double secondValue)
{
    const QUuid id = FiledBundleId(bundle);
    if (id.isNull()) {
        qWarning() << "ZDataRepository::SetBundleSamplingRecord : not a bundle of the repository";
        return false;
    }
    mSamplingRecords.insert(id, { period, secondValue });
    return true;
}

// Both outputs are set in any case, to 0.0 when there is no record, so the result has to be
// checked to tell that from a stored zero.
bool ZDataRepository::GetBundleSamplingRecord(
    const ZData::IDataBundle* bundle, double& period, double& secondValue) const
{
    // An unknown bundle looks up the null id, under which SetBundleSamplingRecord stores nothing.
    const auto found = mSamplingRecords.constFind(FiledBundleId(bundle));
    const bool known = found != mSamplingRecords.cend();
    period = known ? found->mPeriod : 0.0;
    secondValue = known ? found->mSecondValue : 0.0;
    return known;
}

// Takes the bundle out of the repository at once but leaves its destruction to the cleanup timer.
// Afterwards it can no longer be found, and deleting it again does nothing.
void ZDataRepository::DeleteBundle(ZData::IDataBundle* bundle)
{
    if (!bundle)
        return;
    const auto it = mBundles.find(FiledBundleId(bundle));
    // Besides an unknown bundle, this turns away an interface whose id is filed for a different
    // bundle.
    if (it == mBundles.end() || it.value()->GetDataBundle() != bundle)
        return;
    ZDataBundle* filed = it.value();
    // The lookups by it.key() come before the erase, which makes the iterator invalid; the bundle
    // pointer was copied out above for the same reason.
    mSamplingRecords.remove(it.key());
    mBundlesById.remove(it.key());
    mBundles.erase(it);
    mBundleIds.remove(bundle);
    // The bundle lives on until the timer runs, and is cut off from the repository first so that
    // it does not act on it in between.
    filed->ClearRepository();
    // Its owner deletes it on its way out: until the bundle goes, collection notices must not reach
    // the owner.
    filed->ClearOwner();
    // The bundle may be inside its own call: it goes on the next turn of the event loop.
    mPendingBundles.append(filed);
    // Started after the bundle is on the pending list, so the cleanup finds it there.
    mCleanupTimer.Start();
}

ZDataToken ZDataRepository::CreateUserEnteredDataWithId(
    const QString& name, int32_t userDataType, int32_t followRuns, const QUuid& euid)
{
    // A null EUID gets a new id, and any non-zero followRuns counts as yes. The row index is
    // passed both as the independent and as the natural independent.
    return RegisterMade(new ZUserEnteredDataMeasurement(ZUserEnteredDataMeasurement::UserTyped,
                            euid.isNull() ? NewSourceId() : euid, userDataType,
                            ZUserEnteredDataMeasurement::RowIndexIndependent,
                            ZUserEnteredDataMeasurement::RowIndexIndependent, followRuns != 0),
        name);
}

// Like CreateUserEnteredDataWithId, it keeps a given EUID and draws a new one for a null EUID.
ZDataToken ZDataRepository::CreateSenseAndControlMeasurement(const QString& name, int32_t userDataType,
    int32_t independentType, int32_t naturalIndependentType, const QUuid& euid)
{
    return RegisterMade(new ZSenseAndControlMeasurement(euid.isNull() ? NewSourceId() : euid, userDataType,
                            independentType, naturalIndependentType),
        name);
}

// Gathers the data sets of one run from the live sensor measurements, each from its first row and
// with the given limit. A measurement without a set for that run is left out. The repository keeps
// no pointer to the transport.
ZData::IMultiMeasurementDataTransport* ZDataRepository::CreateRunDataTransport(
    int32_t runNumber, bool noLimit, int32_t limit)
{
    auto* transport = new ZMultiMeasurementDataTransport(noLimit);
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        if (measurement->GetDataSourceType() != Types::SensorMeasurement)
            continue;
        if (ZDataSet* dataSet = measurement->FindDataSet(ZDataMeasurement::DataGroupRun, runNumber))
            transport->AddFromDataSet(measurement->GetEUID(), *dataSet, 0, limit);
    }
    return transport;
}

// Continues where the receiver left off: each measurement starts at its own row in nextRows. With
// 40 entered for A and nothing for B, A goes on from row 40 and B starts at row 0.
ZData::IMultiMeasurementDataTransport* ZDataRepository::CreateTargetDataTransport(
    int32_t runNumber, bool noLimit, const QMap<QUuid, int32_t>& nextRows)
{
    auto* transport = new ZMultiMeasurementDataTransport(noLimit);
    for (ZDataMeasurement* measurement : LiveDataMeasurements()) {
        if (measurement->GetDataSourceType() != Types::SensorMeasurement)
            continue;
        ZDataSet* dataSet = measurement->FindDataSet(ZDataMeasurement::DataGroupRun, runNumber);
        // Unlike CreateRunDataTransport, data sets that hold nothing yet are left out.
        if (dataSet && dataSet->HasData())
            transport->AddFromDataSet(
                measurement->GetEUID(), *dataSet, nextRows.value(measurement->GetEUID(), 0), 0);
    }
    return transport;
}

ZData::IMultiMeasurementDataTransport* ZDataRepository::CreateEmptyDataTransport()
{
    return new ZMultiMeasurementDataTransport(false);
}

ZDataToken ZDataRepository::CreateConfigurableMeasurement(const QString& name, int32_t genericType,
    int32_t dataGroup, int32_t storageKind, int32_t valueKind, int32_t independentVariableType,
    int32_t naturalIndependentType, bool singleDataSet, bool tracksRuns, int32_t spare,
    bool saveWithExperiment)
{
    // Filled by position, and the values are mostly plain int32_t, so this order has to match the
    // members of Configuration exactly; a mix-up would compile.
    const ZConfigurableMeasurement::Configuration configuration { storageKind, valueKind,
        independentVariableType, naturalIndependentType, singleDataSet, tracksRuns, spare };
    return RegisterMade(new ZConfigurableMeasurement(
                            NewSourceId(), genericType, dataGroup, configuration, saveWithExperiment),
        name);
}

ZDataToken ZDataRepository::CreateVideoAnalysisMeasurement(int32_t genericType, const QString& name,
    const QString& objectName, int32_t independentVariableType, Korvel::IVideoSensor* videoSensor,
    const void* analysisObject)
{
    // The sensor, the analysis object and the object name are set before RegisterMade, so the
    // measurement is complete when the repository takes it in.
    auto* measurement = new ZVideoAnalysisMeasurement(NewSourceId(), genericType, independentVariableType);
    measurement->SetVideoSensor(videoSensor);
    measurement->SetAnalysisObject(analysisObject);
    measurement->SetObjectName(objectName);
    return RegisterMade(measurement, name);
}

// Differs from CreateUserEnteredDataWithId in that the caller chooses the data group and the id is
// always a new one. Any kind other than 0 is passed on as true.
ZDataToken ZDataRepository::CreateUserEnteredDataInGroup(
    const QString& name, int32_t column, int32_t dataGroup, int32_t kind)
{
    return RegisterMade(
        new ZUserEnteredDataMeasurement(NewSourceId(), column, dataGroup, kind != 0, true), name);
}

ZDataToken ZDataRepository::CreateSnapshotMeasurement(
    int32_t genericType, const QString& name, const QUuid& baseSourceId, int32_t snapshotType)
{
    // The base source is handed on by its EUID without being looked up here, unlike in
    // CreateCrossRunMeasurements, so the snapshot is made even if no such source is present.
    return RegisterMade(
        new ZSnapshotMeasurement(NewSourceId(), genericType, baseSourceId, snapshotType), name);
}

ZData::ISingleValueDataSource* ZDataRepository::NewImmediateCalculationWithId(
    const QString& name, const QUuid& euid)
{
    // Not registered, as with the other New methods: the caller adds it once it is configured. A
    // null EUID, as passed by NewImmediateCalculation, gets a new id.
    auto* calculation = new ZImmediateCalculation(euid.isNull() ? NewSourceId() : euid);
    calculation->SetLongName(name);
    return calculation;
}
