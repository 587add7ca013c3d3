// ZDataRepository: the mirror of the connected hardware. Sensor measurements and video sources come,
// go for undo, come back with their dependants and follow the state of the hardware they mirror.
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorHardware.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "video/services/datasources/ZVideoDataSource.h"
#include "video/services/datasources/ZVideoSnapshotDataSource.h"

#include <QDebug>

#include <memory>

namespace Types = SourceTypeCodes;

namespace {
// Relationship kind of the sources that follow a source out and back.
constexpr int32_t FollowerRelationship = 2;
// The interface whose subtype picks red or blue for its sensors.
constexpr int32_t ColouredInterfaceKind = 1029;
constexpr uint32_t RedArgb = 0xFFFF0000u;
constexpr uint32_t BlueArgb = 0xFF0000FFu;
// Covers red, green and blue and leaves out the top byte, alpha. A colour compared through it
// matches whatever its opacity.
constexpr uint32_t RgbMask = 0x00FFFFFFu;

// Gives a null id when there is no measurement or no current hardware, so callers test the id
// alone and need no checks of their own on the pointer.
QUuid IdOf(Korvel::IMeasurement* measurement)
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!measurement || !hardware)
        return QUuid();
    ZData::ISensorHardware::Measurement facts;
    hardware->ReadMeasurement(*measurement, facts);
    return facts.mId;
}

bool ReadVideo(Korvel::IVideoMeasurement* measurement, ZData::ISensorHardware::VideoMeasurement& facts)
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    return measurement && hardware && hardware->ReadVideoMeasurement(*measurement, facts);
}

// Both sides are masked before the comparison: 0x80FF0000 and RedArgb both come down to 0x00FF0000
// and count as the same colour.
bool SameRgb(int32_t color, uint32_t argb)
{
    return (uint32_t(color) & RgbMask) == (argb & RgbMask);
}
} // namespace

void ZDataRepository::ApplyChannelNameRules()
{
    UpdateChannelNameDisplay();
    UpdateChannelSymbolDisplay();
}

// Hardware measurements

void ZDataRepository::OnMeasurementAdded(Korvel::IMeasurement* measurement, bool readded)
{
    const QUuid id = IdOf(measurement);
    if (id.isNull())
        return;
    // A returning measurement whose mirror is still kept as deleted gets that mirror back instead
    // of a new one. Without such a mirror, a readded measurement goes on as if it were new.
    if (readded && GetDeletedDataSource(id)) {
        OnMeasurementReattached(measurement);
        return;
    }
    // A source already loaded under this id takes the measurement first. This has to come before
    // the duplicate test below, which would otherwise turn the measurement away because that
    // source exists.
    if (BindLoadedMeasurement(id, measurement))
        return;
    if (GetDataSource(id)) {
        qWarning() << "ZDataRepository::OnMeasurementAdded : a source mirrors" << id << "already";
        return;
    }
    auto mirror = std::make_unique<ZSensorMeasurement>(id);
    // Until release() the mirror belongs to the unique_ptr, so a failed attach destroys it before
    // it reaches mSources or any listener.
    if (!mirror->AttachHardwareMeasurement(measurement))
        return;
    // The extra use makes OnMeasurementQuery and OnSensorQuery answer false for this mirror even
    // while it has no data.
    if (mHoldSensorMeasurements)
        mirror->IncrementUseCount();
    ZSensorMeasurement* added = mirror.release();
    // The mirror joins mSources and the name rules run before the event is raised, so a listener
    // can already look it up and read its settled name.
    mSources.append(added);
    ApplyChannelNameRules();
    RaiseSourceAdded(added->GetDataSourceInterface());
    TellMasters(added->GetDataToken());
    // Virtual copies loaded before their real measurement's sensor came.
    BindLoadedMeasurement(id, measurement);
}

void ZDataRepository::RestoreMirror(ZDataSource* source, Korvel::IMeasurement* measurement)
{
    if (ZSensorMeasurement* sensorMeasurement = ZSensorMeasurement::FromSource(source))
        sensorMeasurement->AttachHardwareMeasurement(measurement);
}

void ZDataRepository::OnMeasurementReattached(Korvel::IMeasurement* measurement)
{
    const QUuid id = IdOf(measurement);
    ZDataSource* source = id.isNull() ? nullptr : FindSource(id);
    // Only a mirror that is present and marked deleted is restored; a live one or an unknown id is
    // left alone.
    if (!source || !source->IsDeleted())
        return;
    // The related ids are read in both directions and before anything is undeleted.
    // OnMeasurementRemoved follows one direction only, so this list can be wider than what a
    // removal took out.
    const QList<QUuid> dependants = source->GetRelatedSourceIdsByType(FollowerRelationship, true)
        + source->GetRelatedSourceIdsByType(FollowerRelationship, false);
    // Every one is bound before any comes back, since a restored source brings its dependants along.
    RestoreMirror(source, measurement);
    for (const QUuid& dependant : dependants) {
        ZDataSource* follower = FindSource(dependant);
        if (follower && follower->IsDeleted())
            RestoreMirror(follower, measurement);
    }
    UndeleteDataSource(id);
    for (const QUuid& dependant : dependants) {
        // The state is asked again because undeleting the main source may already have brought
        // this one back, and an id can stand in both halves of the list.
        if (GetDeletedDataSource(dependant))
            UndeleteDataSource(dependant);
    }
}

void ZDataRepository::OnMeasurementRemoved(Korvel::IMeasurement* measurement, bool keepForUndo)
{
    const QUuid id = IdOf(measurement);
    ZDataSource* source = id.isNull() ? nullptr : FindSource(id);
    if (source && !source->IsDeleted()) {
        QList<QUuid> ids = source->GetRelatedSourceIdsByType(FollowerRelationship, false);
        // The source goes last, after its followers: with followers B and C of A, the order is B,
        // C, A.
        ids.append(id);
        for (const QUuid& each : qAsConst(ids)) {
            // Ids are kept rather than pointers, and each is looked up afresh, because a removal
            // for good in an earlier round can leave a pointer dangling.
            ZDataSource* live = FindSource(each);
            if (!live || live->IsDeleted())
                continue;
            // The master times drop the token while the source still exists to supply it. Either
            // master may be null.
            for (ZTimeMeasurement* master : { mMasterTime, mMasterDateTime }) {
                if (master)
                    master->RemoveAssociation(live->GetDataToken());
            }
            // The cast is made before MarkDeleted because the source must not be touched
            // afterwards unless it is kept for undo.
            ZSensorMeasurement* sensorMeasurement = ZSensorMeasurement::FromSource(live);
            MarkDeleted(live, keepForUndo);
            // Removed for good, it is gone now; kept, it waits unbound for the hardware to return.
            if (keepForUndo && sensorMeasurement)
                sensorMeasurement->DetachHardwareMeasurement();
        }
    }
    ApplyChannelNameRules();
}

// Returns false when no live mirror has this id, and then leaves both outputs as they were, so
// callers must set them beforehand.
bool ZDataRepository::MirrorHolds(const QUuid& euid, int32_t& useCount, bool& hasData) const
{
    ZDataSource* source = euid.isNull() ? nullptr : FindSource(euid);
    if (!source || source->IsDeleted())
        return false;
    useCount = source->GetUseCount();
    ZDataMeasurement* measurement = ToDataMeasurement(source->GetDataSourceInterface());
    hasData = measurement && measurement->CountDataSets(ZData::IDataMeasurement::SelectAll) > 0;
    return true;
}

// True means nothing stands against removal. An unmirrored measurement gives true, as does a
// mirror with no uses and no data sets; one use or one data set is enough for false.
bool ZDataRepository::OnMeasurementQuery(Korvel::IMeasurement* measurement)
{
    int32_t useCount = 0;
    bool hasData = false;
    if (!MirrorHolds(IdOf(measurement), useCount, hasData))
        return true;
    return useCount == 0 && !hasData;
}

void ZDataRepository::OnMeasurementStateChanged(Korvel::IMeasurement* measurement)
{
    // A null measurement would otherwise match every mirror that has no hardware bound.
    if (!measurement)
        return;
    // Mirrors are matched by the bound hardware pointer, not by id, so several mirrors of one
    // measurement are all told. The loop walks a copy of the list, so a change to mSources during
    // a notification doesn't disturb it.
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        ZSensorMeasurement* sensorMeasurement = ZSensorMeasurement::FromSource(source);
        if (sensorMeasurement && sensorMeasurement->GetHardwareMeasurement() == measurement)
            sensorMeasurement->NotifyConnectionState();
    }
}

// Sensors

void ZDataRepository::OnSensorMeasurementsArriving()
{
    // Holds back both master times while a batch of measurements comes in. Each call needs a
    // matching OnSensorMeasurementsArrived, which resumes them.
    for (ZTimeMeasurement* master : { mMasterTime, mMasterDateTime }) {
        if (master)
            master->SuspendUpdates();
    }
}

void ZDataRepository::OnSensorMeasurementsArrived()
{
    for (ZTimeMeasurement* master : { mMasterTime, mMasterDateTime }) {
        if (master)
            master->ResumeUpdates();
    }
}

// Can turn a true answer into false but never the reverse. Mirrors with 0 and 2 uses give a sum of
// 2 and so false; with no uses and no data the caller's answer passes through.
bool ZDataRepository::OnSensorQuery(Korvel::ISensor* sensor, bool answer)
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!sensor || !hardware)
        return answer;
    int32_t sum = 0;
    bool dataExists = false;
    for (Korvel::IMeasurement* measurement : hardware->GetSensorMeasurements(*sensor, true)) {
        int32_t useCount = 0;
        if (!MirrorHolds(IdOf(measurement), useCount, dataExists))
            continue;
        sum += useCount;
        // Data in one mirror settles the result, so the rest needn't be read. It also means
        // dataExists is false at the start of every round, and a skipped measurement can't carry
        // over an old value.
        if (dataExists)
            break;
    }
    return sum > 0 || dataExists ? false : answer;
}

void ZDataRepository::OnSensorChannelChanged(Korvel::ISensor* sensor)
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!sensor || !hardware)
        return;
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        ZSensorMeasurement* sensorMeasurement
            = source->IsDeleted() ? nullptr : ZSensorMeasurement::FromSource(source);
        Korvel::IMeasurement* measurement
            = sensorMeasurement ? sensorMeasurement->GetHardwareMeasurement() : nullptr;
        if (!measurement || sensorMeasurement->GetSensor() != sensor)
            continue;
        ZData::ISensorHardware::Measurement facts;
        hardware->ReadMeasurement(*measurement, facts);
        ZData::ISensorHardware::Sensor sensorFacts;
        // The channel name of the measurement wins over the device id of the sensor. With neither
        // at hand, the mirror keeps the name it has.
        if (!facts.mChannelName.isEmpty())
            sensorMeasurement->SetChannelIDName(facts.mChannelName);
        else if (hardware->ReadSensor(*measurement, sensorFacts) && sensorFacts.mHasDeviceId)
            sensorMeasurement->SetChannelIDName(sensorFacts.mDeviceId);
    }
    ApplyChannelNameRules();
}

void ZDataRepository::OnSensorConnectionChanged(Korvel::ISensor* sensor)
{
    // Without this test a null sensor would match mirrors whose own sensor is null.
    if (!sensor)
        return;
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        ZSensorMeasurement* sensorMeasurement
            = source->IsDeleted() ? nullptr : ZSensorMeasurement::FromSource(source);
        if (sensorMeasurement && sensorMeasurement->GetSensor() == sensor)
            sensorMeasurement->NotifyConnectionState();
    }
}

// Swaps the default colour of an interface's sensors between red and blue when its subtype changes
// between 1 and 2. It is all or nothing: the checks run over every mirror first, and one that
// fails leaves all colours as they are.
void ZDataRepository::OnInterfaceSubtypeChanged(
    Korvel::IInterface* interface, int32_t newSubtype, int32_t previousSubtype)
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!interface || !hardware || newSubtype == 0)
        return;
    QList<ZSensorMeasurement*> onInterface;
    for (ZDataSource* source : QList<ZDataSource*>(mSources)) {
        ZSensorMeasurement* sensorMeasurement
            = source->IsDeleted() ? nullptr : ZSensorMeasurement::FromSource(source);
        Korvel::IMeasurement* measurement
            = sensorMeasurement ? sensorMeasurement->GetHardwareMeasurement() : nullptr;
        ZData::ISensorHardware::Sensor facts;
        if (measurement && hardware->ReadSensor(*measurement, facts) && facts.mInterface == interface) {
            // The kind belongs to the interface, so the first mirror found on another kind ends
            // the whole call.
            if (facts.mInterfaceKind != ColouredInterfaceKind)
                return;
            onInterface.append(sensorMeasurement);
        }
    }
    if (onInterface.isEmpty())
        return;
    // The first mirror's colour is the yardstick, and the others must equal it exactly, alpha
    // included; only the later test against red or blue ignores alpha.
    const int32_t shared = onInterface.first()->GetPreferredColor();
    for (ZSensorMeasurement* sensorMeasurement : qAsConst(onInterface)) {
        // Colours the user chose, or recorded in data, stay.
        if (sensorMeasurement->HasData() || !sensorMeasurement->GetUsePreferredColor()
            || sensorMeasurement->GetPreferredColor() != shared)
            return;
    }
    uint32_t colour = 0;
    // Going from subtype 2 to 1 turns red into blue, and from 1 to 2 blue into red. Any other
    // change, or a colour that doesn't fit the previous subtype, changes nothing.
    if (newSubtype == 1 && previousSubtype == 2 && SameRgb(shared, RedArgb))
        colour = BlueArgb;
    else if (newSubtype == 2 && previousSubtype == 1 && SameRgb(shared, BlueArgb))
        colour = RedArgb;
    else
        return;
    for (ZSensorMeasurement* sensorMeasurement : qAsConst(onInterface))
        sensorMeasurement->SetPreferredColor(int32_t(colour));
}

// Video measurements

void ZDataRepository::OnVideoMeasurementAdded(Korvel::IVideoMeasurement* measurement)
{
    ZData::ISensorHardware::VideoMeasurement facts;
    if (!ReadVideo(measurement, facts) || facts.mId.isNull())
        return;
    std::unique_ptr<ZVideoSourceBase> source;
    if (facts.mSnapshotCamera)
        source = std::make_unique<ZVideoSnapshotDataSource>(facts.mId);
    else
        source = std::make_unique<ZVideoDataSource>(facts.mId);
    // A source that can't be bound is destroyed here by its unique_ptr, with nothing listed or
    // announced.
    if (!source->BindVideoMeasurement(measurement))
        return;
    // The name is set before the source is announced, so listeners to the event see it.
    source->SetLongName(facts.mName);
    ZVideoSourceBase* added = source.release();
    mSources.append(added);
    RaiseSourceAdded(added->GetDataSourceInterface());
}

void ZDataRepository::OnVideoMeasurementRemoved(Korvel::IVideoMeasurement* measurement, bool keepForUndo)
{
    ZData::ISensorHardware::VideoMeasurement facts;
    if (!ReadVideo(measurement, facts) || facts.mId.isNull())
        return;
    // A live video source is preferred. Failing that, one already deleted is accepted, so that it
    // can still be unbound and, if undo no longer needs it, removed.
    ZDataSource* source = FindLiveOfTypes(facts.mId, [](int32_t type) { return type == Types::VideoSource; });
    if (!source) {
        source = FindSource(facts.mId);
        if (!source || !source->IsDeleted() || source->GetDataSourceType() != Types::VideoSource)
            return;
    }
    if (auto* video = dynamic_cast<ZVideoSourceBase*>(source)) {
        // The run's movie ends while the camera is still there to give its sync offset.
        if (!source->IsDeleted() && mCollectionState.mRecordingMode != 0)
            EndCollectionOf(source);
        video->UnbindVideoMeasurement();
    }
    // A live source is marked deleted. One deleted earlier is dropped altogether when nothing is
    // kept for undo, and otherwise stays as it is, now unbound.
    if (!source->IsDeleted())
        MarkDeleted(source, keepForUndo);
    else if (!keepForUndo)
        RemoveSourceForGood(source);
}

void ZDataRepository::OnVideoMeasurementReattached(Korvel::IVideoMeasurement* measurement)
{
    ZData::ISensorHardware::VideoMeasurement facts;
    if (!ReadVideo(measurement, facts) || facts.mId.isNull())
        return;
    ZDataSource* source = FindSource(facts.mId);
    if (!source || !source->IsDeleted() || source->GetDataSourceType() != Types::VideoSource)
        return;
    // The camera is bound before the source is undeleted, so it is in place when the source comes
    // back.
    if (auto* video = dynamic_cast<ZVideoSourceBase*>(source))
        video->BindVideoMeasurement(measurement);
    UndeleteDataSource(facts.mId);
}

bool ZDataRepository::OnVideoSensorQuery(Korvel::IVideoSensor* sensor)
{
    ZData::ISensorHardware* hardware = ZData::ISensorHardware::Current();
    if (!sensor || !hardware)
        return true;
    int32_t sum = 0;
    for (Korvel::IVideoMeasurement* measurement : hardware->GetVideoMeasurements(*sensor)) {
        ZData::ISensorHardware::VideoMeasurement facts;
        if (!ReadVideo(measurement, facts))
            continue;
        ZDataSource* source
            = FindLiveOfTypes(facts.mId, [](int32_t type) { return type == Types::VideoSource; });
        auto* video = source ? dynamic_cast<ZVideoSourceBase*>(source) : nullptr;
        if (!video)
            continue;
        sum += video->GetUseCount();
        // Recorded data in one source is enough to refuse, whatever the use counts. Otherwise the
        // answer is true only if the uses of all live video sources on this sensor add up to zero.
        if (video->HasDataSets())
            return false;
    }
    return sum == 0;
}
