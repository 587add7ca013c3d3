/*
 * Turns hardware hub and data repository events into named Blockly events for the page, each
 * raised through RaisePageEvent with mViewModelId and a text payload. A typical handler drops null
 * arguments and kinds the page has no use for, builds the text, raises the event, and then raises
 * further events for siblings whose displayed name depends on the change. Siblings are not cached
 * here: they are asked of the hub at the moment of each event, so a hub that still lists a
 * departing item has to be allowed for. Data source handlers also keep the per-source
 * subscriptions in step with the repository. The import rename event draws on two name lists held
 * by the object.
 */
#include "CrossPlatform/codetool/SenseAndControlTool.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceUndeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZVisibilityChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/events/ZDataSourceEventArgs.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/AccessoryChangedEventArgs.h"
#include "hardware/manager/events/InterfaceEventArgs.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/OrvcodeStatusChangedEventArgs.h"
#include "hardware/manager/events/OutputChangedEventArgs.h"
#include "hardware/manager/events/ProbeEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/IOutput.h"

#include <algorithm>

namespace {

// Gate for the repository and source handlers. Adding, deleting and undeleting must share it, so
// that a source subscribed on arrival is also one that gets unsubscribed on deletion.
bool IsMeasurementOfInterest(const ZData::IDataSource& source)
{
    const int type = source.GetSourceType();
    return type == SenseAndControlTool::SensorMeasurementType
        || type == SenseAndControlTool::UserEnteredDataType || type == SenseAndControlTool::CalculationType
        || type == SenseAndControlTool::VideoAnalysisType || type == SenseAndControlTool::CodeMeasurementType;
}

bool IsPageAccessory(int kind)
{
    return kind == SenseAndControlTool::LauncherAccessory || kind == SenseAndControlTool::DropperAccessory;
}

// Membership in either catalog group is enough. The test goes by output id, so outputs of the same
// kind on different interfaces get the same answer.
bool IsPageOutput(Korvel::IOutput& output)
{
    const ZDatasheetCatalog& catalog = ZDatasheetCatalog::Instance();
    return catalog.OutputGroupContains(output.GetOutputID(), SenseAndControlTool::DrivableOutputGroup)
        || catalog.OutputGroupContains(output.GetOutputID(), SenseAndControlTool::FrequencyOutputGroup);
}

// Null yields false, which lets callers pass a sensor's or channel's interface straight in and
// dereference it after a true result without a null check of their own.
bool IsActuvo(Korvel::IInterface* iface)
{
    return iface != nullptr && iface->GetType() == SenseAndControlTool::ActuvoType;
}

// The hub's other interfaces of the interface's type, in its order; the interface itself is told by
// its id, since the hub may still list it while it goes.
QVector<Korvel::IInterface*> OthersOfType(Korvel::IInterface& iface)
{
    QVector<Korvel::IInterface*> others;
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    // Without a hub the list is empty, so callers treat the interface as the sole one of its type
    // and raise no sibling events.
    if (hub == nullptr)
        return others;
    for (Korvel::IInterface* other : hub->GetInterfaces()) {
        if (other != nullptr && other->GetType() == iface.GetType() && other->GetEUID() != iface.GetEUID())
            others.append(other);
    }
    return others;
}

// Outputs of one kind together with the interfaces they sit on. The two vectors are parallel:
// entry i of mInterfaces belongs to entry i of mOutputs, so anything removed from one must be
// removed from the other at the same index.
struct Siblings
{
    QVector<Korvel::IOutput*> mOutputs;
    QVector<Korvel::IInterface*> mInterfaces;
    // True when the outputs sit on at least two different interfaces, which is when an interface
    // label helps to tell them apart. Interfaces A, B give true; A, A give false, because two
    // outputs on one interface share the same label; a single A gives false.
    bool IsSpread() const
    {
        return mInterfaces.size() >= 2
            && std::any_of(mInterfaces.begin(), mInterfaces.end(),
                [this](Korvel::IInterface* iface) { return iface != mInterfaces.first(); });
    }
};

// The hub returns the outputs and fills mInterfaces through the argument. With no hub both vectors
// stay empty, so IsSpread is false and no label or sibling rename follows. The result may include
// the output that was passed in.
Siblings SiblingsOf(Korvel::IOutput& output)
{
    Siblings siblings;
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        siblings.mOutputs = hub->GetOutputsOfKind(output.GetOutputID(), siblings.mInterfaces);
    return siblings;
}

// Asks the hub about duplicates of this sensor id. Used for the zeroed-sensor events, whereas the
// plain sensor events decide through IsSensorQualified. Without a hub the answer is false.
bool HasSeveralOfKind(Korvel::ISensor& sensor)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    return hub != nullptr && hub->HasDuplicateSensor(sensor.GetSensorID());
}

// The data sources of the sensor's measurements that are not internal, as the repository finds them.
QVector<ZData::IDataSource*> SourcesOfSensor(Korvel::ISensor& sensor)
{
    QVector<ZData::IDataSource*> sources;
    ZDataRepository* repository = ZDataRepository::Instance();
    if (repository == nullptr)
        return sources;
    for (Korvel::IMeasurement* measurement : sensor.GetMeasurementList(false)) {
        // Measurement and data source share one EUID, which is the link between the hardware side
        // and the repository. A measurement the repository does not know is skipped, so the result
        // can be shorter than the sensor's measurement list.
        ZData::IDataSource* source
            = measurement ? repository->GetDataSource(measurement->GetEUID()) : nullptr;
        if (source != nullptr)
            sources.append(source);
    }
    return sources;
}

} // namespace

// Raises the added event first, then one event for each other interface of the same type, since a
// new twin changes how those must be named. A first interface gives one event and no qualifier; a
// third gives one added event plus two for the others.
void SenseAndControlTool::AnnounceInterface(
    Korvel::IInterface& iface, const QString& addedEvent, const QString& othersEvent)
{
    const QVector<Korvel::IInterface*> others = OthersOfType(iface);
    RaisePageEvent(mViewModelId, addedEvent, BuildInterfaceText(iface, !others.isEmpty(), false));
    for (Korvel::IInterface* other : others)
        RaisePageEvent(mViewModelId, othersEvent, BuildInterfaceText(*other, true, true));
}

// The removal is raised before the remaining interfaces are looked at. With one left, a single
// follow-up event is raised for it; with none or two left, there is no follow-up.
void SenseAndControlTool::WithdrawInterface(
    Korvel::IInterface& iface, const QString& removedEvent, const QString& othersEvent)
{
    RaisePageEvent(mViewModelId, removedEvent, BuildInterfaceText(iface, false, false));
    const QVector<Korvel::IInterface*> others = OthersOfType(iface);
    // The one left loses its qualifier; with several left, each keeps it.
    if (others.size() == 1)
        RaisePageEvent(mViewModelId, othersEvent, BuildInterfaceText(*others.first(), true, true));
}

// Sends the configuration flags computed afresh from the interface. Called when the interface is
// added and again whenever a sensor on it is added, removed or changed, so the page does not keep
// outdated flags.
void SenseAndControlTool::AnnounceActuvo(Korvel::IInterface& iface)
{
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyActuvoChanged"),
        QStringLiteral("interfaceUUID:\"%1\",configFlags:%2")
            .arg(iface.GetEUID().toString(), QString::number(ActuvoConfigFlags(iface))));
}

void SenseAndControlTool::AnnounceActuvoStatus(Korvel::IInterface& iface)
{
    bool uploaded = false;
    bool executing = false;
    // When the status can't be read nothing is raised, so the page is not told a false "not
    // uploaded" from the two initial values.
    if (!ReadCodeStatus(iface, uploaded, executing))
        return;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyActuvoStatusChanged"),
        QStringLiteral("interfaceUUID:\"%1\", codeUploaded:%2, codeExecuting:%3")
            .arg(iface.GetEUID().toString(), uploaded ? QStringLiteral("1") : QStringLiteral("0"),
                executing ? QStringLiteral("1") : QStringLiteral("0")));
}

void SenseAndControlTool::RenameSensorSiblings(Korvel::ISensor& sensor)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (hub == nullptr)
        return;
    for (Korvel::ISensor* other : hub->GetSensors()) {
        // The sensor is excluded by address, not by id, because its siblings are by definition
        // those with the same sensor id. Each sibling's qualifier is worked out anew rather than
        // assumed.
        if (other == nullptr || other == &sensor || other->GetSensorID() != sensor.GetSensorID())
            continue;
        RaisePageEvent(mViewModelId, QStringLiteral("BlocklySensorRenamed"),
            BuildSensorText(*other, IsSensorQualified(*other)));
    }
}

// Expects interfaces to run parallel to siblings. The output that caused the change is skipped,
// since its caller has already raised an event for it.
void SenseAndControlTool::RenameOutputSiblings(const QVector<Korvel::IOutput*>& siblings,
    const QVector<Korvel::IInterface*>& interfaces, Korvel::IOutput* output)
{
    for (int i = 0; i < siblings.size(); ++i) {
        Korvel::IOutput* sibling = siblings[i];
        if (sibling == nullptr || sibling == output)
            continue;
        // value(i) gives null instead of failing when the interface list is shorter than the
        // output list; such a sibling is then sent without a label.
        Korvel::IInterface* iface = interfaces.value(i);
        const bool labelled = iface != nullptr && !InterfaceLabel(*iface).isEmpty();
        RaisePageEvent(mViewModelId, QStringLiteral("BlocklyOutputRenamed"),
            BuildOutputText(*sibling, iface, true, labelled));
    }
}

// Applies to user-entered measurements alone. An empty list, which is the text "[]", is normally
// not worth an event; a caller passes always as true when the page must learn that the list is now
// empty.
void SenseAndControlTool::DataSetListUpdated(ZData::IDataMeasurement& measurement, bool always)
{
    if (measurement.GetSourceType() != UserEnteredDataType)
        return;
    const QString list = BuildDataSetListText(measurement);
    if (list == QStringLiteral("[]") && !always)
        return;
    // Both values go into one arg call on purpose. Qt then replaces the markers in a single pass,
    // so a "%1" or "%2" inside the list text is left alone; chained calls could substitute into
    // it.
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyDataSetListUpdated"),
        QStringLiteral("MeasurementEUID:\"%1\", DataSetList:%2").arg(measurement.GetEUID().toString(), list));
}

void SenseAndControlTool::RaiseMeasurementEvent(const QString& eventName, ZData::IDataSource& source)
{
    RaisePageEvent(mViewModelId, eventName, BuildMeasurementText(source));
}

void SenseAndControlTool::OnHubInterfaceAdded(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (args.mInterface == nullptr)
        return;
    Korvel::IInterface& iface = *args.mInterface;
    switch (iface.GetType()) {
    case KiwetType:
        AnnounceInterface(iface, QStringLiteral("BlocklyKiwetAdded"), QStringLiteral("BlocklyKiwetRenamed"));
        break;
    case ActuvoType:
        // The added event goes out before the flags and the status, because those two messages
        // refer to an interface by UUID and the page should have heard of it by then.
        AnnounceInterface(
            iface, QStringLiteral("BlocklyActuvoAdded"), QStringLiteral("BlocklyActuvoRenamed"));
        AnnounceActuvo(iface);
        AnnounceActuvoStatus(iface);
        break;
    case CodableInterfaceType:
        AnnounceInterface(iface, QStringLiteral("BlocklyCodableInterfaceAdded"),
            QStringLiteral("BlocklyCodableInterfaceRenamed"));
        break;
    default:
        break;
    }
}

void SenseAndControlTool::OnHubInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& args)
{
    if (args.mInterface == nullptr)
        return;
    Korvel::IInterface& iface = *args.mInterface;
    switch (iface.GetType()) {
    case KiwetType:
        WithdrawInterface(
            iface, QStringLiteral("BlocklyKiwetRemoved"), QStringLiteral("BlocklyKiwetRenamed"));
        break;
    case ActuvoType:
        WithdrawInterface(
            iface, QStringLiteral("BlocklyActuvoRemoved"), QStringLiteral("BlocklyActuvoRenamed"));
        break;
    case CodableInterfaceType:
        WithdrawInterface(iface, QStringLiteral("BlocklyCodableInterfaceRemoved"),
            QStringLiteral("BlocklyCodableInterfaceRenamed"));
        break;
    default:
        break;
    }
}

void SenseAndControlTool::OnHubInterfaceConnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!IsActuvo(args.mInterface))
        return;
    Korvel::IInterface& iface = *args.mInterface;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyActuvoConnected"),
        BuildInterfaceText(iface, HasOtherInterfaceOfType(iface), false));
    // Connecting can bring a different upload or run state than the page last saw, so the status
    // is read and sent again. Disconnecting has no such step.
    AnnounceActuvoStatus(iface);
}

void SenseAndControlTool::OnHubInterfaceDisconnected(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (!IsActuvo(args.mInterface))
        return;
    Korvel::IInterface& iface = *args.mInterface;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyActuvoDisconnected"),
        BuildInterfaceText(iface, HasOtherInterfaceOfType(iface), false));
}

void SenseAndControlTool::OnHubInterfaceChanged(Korvel::IKorvel&, Korvel::InterfaceEventArgs& args)
{
    if (args.mInterface == nullptr)
        return;
    Korvel::IInterface& iface = *args.mInterface;
    // The qualifier depends on what else the hub holds now, so it is recomputed on a change and
    // not remembered from when the interface was added.
    const bool qualified = HasOtherInterfaceOfType(iface);
    switch (iface.GetType()) {
    case KiwetType:
        RaisePageEvent(
            mViewModelId, QStringLiteral("BlocklyKiwetRenamed"), BuildInterfaceText(iface, qualified, false));
        break;
    case ActuvoType:
        RaisePageEvent(
            mViewModelId, QStringLiteral("BlocklyActuvoRenamed"), BuildInterfaceText(iface, qualified, true));
        break;
    case CodableInterfaceType:
        RaisePageEvent(mViewModelId, QStringLiteral("BlocklyCodableInterfaceRenamed"),
            BuildInterfaceText(iface, qualified, false));
        break;
    default:
        break;
    }
}

// Maps the status carried by the event itself, without calling ReadCodeStatus. Status 3 gives
// uploaded and executing; 0, 4 and 5 give uploaded but not executing; 2 gives neither. Other
// values, such as 1, raise nothing and leave the page as it was.
void SenseAndControlTool::OnHubOrvcodeStatusChanged(
    Korvel::IKorvel&, Korvel::OrvcodeStatusChangedEventArgs& args)
{
    if (args.mInterface == nullptr)
        return;
    QString flags;
    switch (args.mStatus) {
    case 3:
        flags = QStringLiteral("codeUploaded:true, codeExecuting:true");
        break;
    case 0:
    case 4:
    case 5:
        flags = QStringLiteral("codeUploaded:true, codeExecuting:false");
        break;
    case 2:
        flags = QStringLiteral("codeUploaded:false, codeExecuting:false");
        break;
    default:
        return;
    }
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyActuvoStatusChanged"),
        QStringLiteral("interfaceUUID:\"%1\", %2").arg(args.mInterface->GetEUID().toString(), flags));
}

void SenseAndControlTool::OnHubSensorAdded(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (args.mSensor == nullptr)
        return;
    Korvel::ISensor& sensor = *args.mSensor;
    // One answer serves twice: it shapes this sensor's own text and decides whether sensors with
    // the same id must be renamed too. A sensor that is not qualified causes no sibling events.
    const bool qualified = IsSensorQualified(sensor);
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklySensorAdded"), BuildSensorText(sensor, qualified));
    if (IsActuvo(sensor.GetInterface()))
        AnnounceActuvo(*sensor.GetInterface());
    if (qualified)
        RenameSensorSiblings(sensor);
}

void SenseAndControlTool::OnHubSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (args.mSensor == nullptr)
        return;
    Korvel::ISensor& sensor = *args.mSensor;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklySensorRemoved"), BuildSensorText(sensor, false));
    // The interface's flags are sent again after the removal event, as its set of sensors has
    // changed.
    if (IsActuvo(sensor.GetInterface()))
        AnnounceActuvo(*sensor.GetInterface());
}

// Reports no sensor event, just fresh flags for the interface behind the channel. A missing
// channel, a missing interface or one of another type ends the call quietly.
void SenseAndControlTool::OnHubSensorChanged(Korvel::IKorvel&, Korvel::ProbeEventArgs& args)
{
    Korvel::IInterface* iface = args.mChannel ? args.mChannel->GetInterface() : nullptr;
    if (IsActuvo(iface))
        AnnounceActuvo(*iface);
}

void SenseAndControlTool::OnHubSensorNameChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (args.mSensor == nullptr)
        return;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklySensorRenamed"),
        BuildSensorText(*args.mSensor, IsSensorQualified(*args.mSensor)));
}

// Concerns sensors that support zero on start; others are ignored. After the sensor itself, its
// measurements are announced, but hidden ones are left out.
void SenseAndControlTool::OnHubSensorZeroed(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (args.mSensor == nullptr || !args.mSensor->SupportsZeroOnStart())
        return;
    Korvel::ISensor& sensor = *args.mSensor;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyZeroedSensorAdded"),
        BuildSensorText(sensor, HasSeveralOfKind(sensor)));
    for (ZData::IDataSource* source : SourcesOfSensor(sensor)) {
        if (source->IsVisible())
            RaiseMeasurementEvent(QStringLiteral("BlocklyMeasurementAdded"), *source);
    }
}

void SenseAndControlTool::OnHubSensorZeroCleared(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (args.mSensor == nullptr || !args.mSensor->SupportsZeroOnStart())
        return;
    Korvel::ISensor& sensor = *args.mSensor;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyZeroedSensorRemoved"),
        BuildSensorText(sensor, HasSeveralOfKind(sensor)));
    // A measurement that a block still uses stays on the page.
    for (ZData::IDataSource* source : SourcesOfSensor(sensor)) {
        // A use count of 1 or less still leads to removal; from 2 upward the measurement is kept.
        if (source->GetUseCount() <= 1)
            RaisePageEvent(mViewModelId, QStringLiteral("BlocklyMeasurementRemoved"),
                BuildMeasurementRefText(*source, false));
    }
}

void SenseAndControlTool::OnHubOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args)
{
    if (!IsPageOutput(output))
        return;
    // The interface in the event wins, and the output's own is the fallback. Both may be null, in
    // which case the output is sent without a label.
    Korvel::IInterface* iface = args.mInterface ? args.mInterface : output.GetInterface();
    const Siblings siblings = SiblingsOf(output);
    const bool spread = siblings.IsSpread();
    const bool labelled = iface != nullptr && !InterfaceLabel(*iface).isEmpty();
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyOutputAdded"),
        BuildOutputText(output, iface, true, spread && labelled));
    // Once the kind is spread over interfaces, the outputs already on the page need new names too.
    // If the hub lists interfaces A and B and this output is on B, it gets the added event and the
    // output on A a renamed one.
    if (spread)
        RenameOutputSiblings(siblings.mOutputs, siblings.mInterfaces, &output);
}

void SenseAndControlTool::OnHubOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs&)
{
    if (!IsPageOutput(output))
        return;
    Korvel::IInterface* iface = output.GetInterface();
    const bool labelled = iface != nullptr && !InterfaceLabel(*iface).isEmpty();
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyOutputRenamed"),
        BuildOutputText(output, iface, true, SiblingsOf(output).IsSpread() && labelled));
}

void SenseAndControlTool::OnHubOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args)
{
    if (!IsPageOutput(output))
        return;
    Korvel::IInterface* iface = args.mInterface ? args.mInterface : output.GetInterface();
    RaisePageEvent(
        mViewModelId, QStringLiteral("BlocklyOutputRemoved"), BuildOutputText(output, iface, false, false));
    Siblings siblings = SiblingsOf(output);
    // The hub may still list the output that goes.
    for (int i = siblings.mOutputs.size() - 1; i >= 0; --i) {
        if (siblings.mOutputs[i] == &output) {
            siblings.mOutputs.remove(i);
            siblings.mInterfaces.remove(i);
        }
    }
    // Judged on what remains. Outputs on A and B with B's going leave A alone, so A's output gets
    // a rename event. Outputs on A, B and C with C's going are still spread, so nothing more is
    // raised. With none left there is nothing to rename.
    if (!siblings.IsSpread() && !siblings.mOutputs.isEmpty())
        RenameOutputSiblings(siblings.mOutputs, siblings.mInterfaces, &output);
}

void SenseAndControlTool::OnHubAccessoryAdded(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (args.mInterface == nullptr || !IsPageAccessory(args.mAccessory))
        return;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyAccessoryAdded"),
        BuildAccessoryText(*args.mInterface, args.mAccessory));
}

void SenseAndControlTool::OnHubAccessoryNameChanged(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (args.mInterface == nullptr || !IsPageAccessory(args.mAccessory))
        return;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyAccessoryRenamed"),
        BuildAccessoryText(*args.mInterface, args.mAccessory));
}

void SenseAndControlTool::OnHubAccessoryRemoved(Korvel::IKorvel&, Korvel::AccessoryChangedEventArgs& args)
{
    if (args.mInterface == nullptr || !IsPageAccessory(args.mAccessory))
        return;
    // An accessory has no id of its own in this message; it is identified by the EUID of the
    // interface it is attached to.
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyAccessoryRemoved"),
        QStringLiteral("accessoryUUID:\"%1\"").arg(args.mInterface->GetEUID().toString()));
}

void SenseAndControlTool::OnDataSourceAdded(ZData::IRepository&, ZData::ZDataSourceEventArgs& args)
{
    if (args.mSource == nullptr || !IsMeasurementOfInterest(*args.mSource))
        return;
    // Subscribing comes before the visibility test, so a hidden source is followed as well even
    // though the page is not told of it yet.
    SubscribeDataSource(*args.mSource);
    if (args.mSource->IsVisible())
        RaiseMeasurementEvent(QStringLiteral("BlocklyMeasurementAdded"), *args.mSource);
}

void SenseAndControlTool::OnDataSourceDeleted(ZData::IRepository&, ZData::ZDataSourceDeletedEventArgs& args)
{
    if (args.mSource == nullptr || !IsMeasurementOfInterest(*args.mSource))
        return;
    // Undoes the subscription made when the source was added or undeleted. The removal text is
    // built from the source afterwards, so the source must still be alive during this call.
    UnsubscribeDataSource(*args.mSource);
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyMeasurementRemoved"),
        BuildMeasurementRefText(*args.mSource, false));
}

void SenseAndControlTool::OnDataSourceUndeleted(
    ZData::IRepository&, ZData::ZDataSourceUndeletedEventArgs& args)
{
    if (args.mSource == nullptr || !IsMeasurementOfInterest(*args.mSource))
        return;
    // Needed again because the deletion dropped the subscription.
    SubscribeDataSource(*args.mSource);
    RaiseMeasurementEvent(QStringLiteral("BlocklyMeasurementAdded"), *args.mSource);
}

void SenseAndControlTool::OnSourceDescriptionChanged(ZData::IDataSource& source)
{
    if (IsMeasurementOfInterest(source))
        RaiseMeasurementEvent(QStringLiteral("BlocklyMeasurementRenamed"), source);
}

void SenseAndControlTool::OnSourceBaseUnitChanged(ZData::IDataSource& source, ZData::ZUnitChangedEventArgs&)
{
    const int type = source.GetSourceType();
    // Narrower than IsMeasurementOfInterest: unit changes of sensor and code measurements are not
    // passed on.
    if (type == UserEnteredDataType || type == CalculationType || type == VideoAnalysisType)
        RaiseMeasurementEvent(QStringLiteral("BlocklyDefaultUnitChanged"), source);
}

// To the page, showing a source is the same as adding it and hiding it the same as removing it.
// Notifications where old and new state are equal are dropped, which avoids adding or removing a
// measurement twice. The removal passes true where OnDataSourceDeleted passes false, setting a
// hidden source apart from a deleted one.
void SenseAndControlTool::OnSourceVisibilityChanged(
    ZData::IDataSource& source, ZData::ZVisibilityChangedEventArgs& args)
{
    if (!IsMeasurementOfInterest(source) || args.mOldVisible == args.mNewVisible)
        return;
    if (args.mNewVisible)
        RaiseMeasurementEvent(QStringLiteral("BlocklyMeasurementAdded"), source);
    else
        RaisePageEvent(
            mViewModelId, QStringLiteral("BlocklyMeasurementRemoved"), BuildMeasurementRefText(source, true));
}

void SenseAndControlTool::RaisePageUndo()
{
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyTriggerUndo"), QString());
}

void SenseAndControlTool::RaisePageRedo()
{
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyTriggerRedo"), QString());
}

// Old and new names travel as two separate lists, so a pair can be matched by position alone and
// the two members must be filled in the same order. The lists are not cleared here; calling again
// sends the same renames again.
void SenseAndControlTool::RaiseImportRenames()
{
    if (mImportOldNames.isEmpty())
        return;
    RaisePageEvent(mViewModelId, QStringLiteral("BlocklyImportRename"),
        QStringLiteral("OldNames:%1, NewNames:%2")
            .arg(BuildStringListText(mImportOldNames), BuildStringListText(mImportNewNames)));
}
