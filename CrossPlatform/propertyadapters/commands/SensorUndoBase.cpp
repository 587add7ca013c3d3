/*
 * Supplies the sensor undo commands with lookups by EUID, checks for a channel that must not be
 * disturbed, and the shared handling of a digital adapter's ports. Commands find their sensor
 * again at each step, among the live ones or the removed ones, and mark themselves obsolete when a
 * target is gone. TakePortsOff and PutPortsBack are a pair: the first fills two lists owned by the
 * command, the second applies and empties them.
 */
#include "CrossPlatform/propertyadapters/commands/SensorUndoBase.h"

#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/RaiseHubEvent.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IMeasurement.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>

namespace {

constexpr int FailedAddTitleText = 10484;
constexpr int FailedAddMessageText = 10485;

} // namespace

SensorUndoBase::SensorUndoBase(int sensorId)
    : mSensorId(sensorId)
{
}

bool SensorUndoBase::IsPhotogateId(int sensorId)
{
    // Both ends of the range count: 21005 and 21008 are photogates, 21009 is not unless it equals
    // the contact switch id.
    return (sensorId >= 21005 && sensorId <= 21008) || sensorId == ContactSwitchId;
}

bool SensorUndoBase::IsProbeGroupId(int sensorId)
{
    return InSensorGroup(sensorId, ProbeGroup);
}

bool SensorUndoBase::InSensorGroup(int sensorId, int group)
{
    return ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, group);
}

QString SensorUndoBase::SensorListText(int textId, int sensorId)
{
    return ZResourceManager::GetString(textId).arg(ZDatasheetCatalog::Instance().GetSensorListName(sensorId));
}

OrvikHardware* SensorUndoBase::Hub()
{
    return OrvikHardware::AvailableInstance();
}

// Live sensors are searched before the removed ones, so the same EUID works before and after a
// removal. A null EUID finds nothing, which PutPortsBack relies on for ports that held no sensor.
OrvikSensor* SensorUndoBase::FindSensor(const QUuid& euid)
{
    OrvikHardware* hub = Hub();
    if (!hub || euid.isNull())
        return nullptr;
    if (auto* live = dynamic_cast<OrvikSensor*>(hub->FindSensorByEuid(euid)))
        return live;
    return hub->FindRemovedSensor(euid);
}

QUuid SensorUndoBase::UuidOf(Korvel::ISensor* sensor)
{
    return sensor ? sensor->GetEUID() : QUuid();
}

// A channel is blocked only by a sensor that is both in the digital line group and connected; an
// empty channel never is.
bool SensorUndoBase::IsBlockedForUndo(OrvikInterfaceChannel* channel)
{
    OrvikSensor* held = channel ? channel->GetOrvikSensor() : nullptr;
    return held && InSensorGroup(held->GetSensorID(), DigitalLineGroup) && held->IsConnected();
}

bool SensorUndoBase::IsBlockedForRedo(OrvikInterfaceChannel* channel)
{
    // The first test must stay in front: it is true only when the channel and its sensor exist,
    // which makes the calls after it valid.
    return IsBlockedForUndo(channel) && !channel->GetOrvikSensor()->IsAdapterSensor();
}

void SensorUndoBase::GiveUp(const char* what)
{
    qDebug().noquote() << QStringLiteral("Undo of \"%1\": the %2 is gone; the step is dropped")
                              .arg(text(), QLatin1String(what));
    // QUndoStack deletes an obsolete command after the undo or redo call returns, so the step is
    // not offered again.
    setObsolete(true);
}

void SensorUndoBase::ReportFailedAdd()
{
    qDebug().noquote()
        << QStringLiteral("\"%1\": no sensor of id %2 could be added").arg(text()).arg(mSensorId);
    setObsolete(true);
    // The lambda captures nothing, neither this nor the sensor id, because it can run after the
    // command has been deleted.
    const auto ask = [] {
        ZAskRequest request;
        request.mId = QStringLiteral("SensorNotAdded");
        request.mKind = ZAskKind::Information;
        request.mTitle = ZResourceManager::GetString(FailedAddTitleText);
        request.mText = ZResourceManager::GetString(FailedAddMessageText);
        request.mButtons = ZAskButton::Ok;
        IUserAsker::Instance().Ask(request);
    };
    // The stack deletes the command when this step returns; the question goes out afterwards.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, ask, Qt::QueuedConnection);
    else
        ask();
}

void SensorUndoBase::TellDigitalTimerTool(Korvel::ISensor* sensor)
{
    PageToolManager* tools = PageToolManager::Instance();
    if (tools && sensor)
        tools->GetDigitalTimerTool()->OnSensorAdded(sensor);
}

bool SensorUndoBase::HasRecordedData(Korvel::IMeasurement* measurement)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The measurement's EUID is the key shared by hardware and repository. A missing repository,
    // measurement or record counts as no data, and so does a record with no data sets.
    ZData::ISensorMeasurement* recorded
        = repository && measurement ? repository->GetSensorMeasurement(measurement->GetEUID()) : nullptr;
    return recorded && recorded->CountDataSets(ZData::IDataMeasurement::SelectAll) > 0;
}

bool SensorUndoBase::HasRecordedData(Korvel::ISensor* sensor)
{
    if (!sensor)
        return false;
    // One measurement with data is enough, so the loop stops at the first.
    for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(true)) {
        if (HasRecordedData(measurement))
            return true;
    }
    return false;
}

// Appends one entry per port to both lists, so that an index in either list is the position of the
// port. Ports holding nothing, sensor A and probe 5 give the probes 0, 0, 5 and the companions
// null, A, null if the port under A has no probe.
void SensorUndoBase::TakePortsOff(OrvikSensor* adapter, QVector<QUuid>& companions, QVector<int>& probes)
{
    OrvikHardware* hub = Hub();
    if (!hub || !adapter)
        return;
    for (OrvikInterfaceChannel* port : hub->GetTolvaneDigitalInterface(true)->GetPortAssignments(adapter)) {
        OrvikSensor* held = port->GetOrvikSensor();
        // An empty port still gets its entries; skipping it would shift the probes of the ports
        // after it by one position.
        if (!held && port->GetProbeType() == 0) {
            probes.append(0);
            companions.append(QUuid());
            continue;
        }
        // EUID and probe are recorded before the port is changed, as afterwards the port no longer
        // shows them.
        companions.append(UuidOf(held));
        probes.append(port->GetProbeType());
        port->SetProbeType(0);
        if (held)
            hub->RemoveSensor(held, true, nullptr);
    }
}

// Restores the probes by port position and the companions by EUID. Companions of the skipped id
// stay removed.
void SensorUndoBase::PutPortsBack(
    OrvikSensor* adapter, QVector<QUuid>& companions, QVector<int>& probes, int skippedId)
{
    OrvikHardware* hub = Hub();
    TolvaneDigitalInterface* adapters = hub ? hub->GetTolvaneDigitalInterface(true) : nullptr;
    if (!adapters || !adapter)
        return;
    const QVector<OrvikInterfaceChannel*> ports = adapters->GetPortAssignments(adapter);
    // Both lengths limit the loop, so an adapter that now reports fewer ports gets only as many
    // probes as it has ports.
    for (int position = 0; position < ports.size() && position < probes.size(); ++position)
        ports[position]->StoreProbe(
            probes[position], adapters->ProbeLabelOf(ports[position], probes[position]));
    for (const QUuid& euid : qAsConst(companions)) {
        OrvikSensor* companion = FindSensor(euid);
        if (companion && companion->GetSensorID() != skippedId)
            hub->RestoreSensor(companion);
    }
    // TakePortsOff only appends, so entries left here would sit in front of those of the next redo
    // and be applied to the wrong ports.
    companions.clear();
    probes.clear();
    // Raised last, so that listeners find the adapter with its probes and companions already back.
    RaiseHubEvent(&OrvikHardware::OnSensorAdded, adapter);
}

// Takes the default sensor off the channels that a removed sensor is to return to. It does nothing
// for a sensor that is not on the removed list, so callers run it before RestoreSensor.
void SensorUndoBase::ClearDefaultPortSensor(OrvikSensor* removed)
{
    OrvikHardware* hub = Hub();
    if (!hub || !removed || !hub->IsRemovedSensor(removed))
        return;
    for (Korvel::IInterfaceChannel* face : hub->GetRemovedChannels(removed)) {
        auto* channel = dynamic_cast<OrvikInterfaceChannel*>(face);
        OrvikSensor* held = channel ? channel->GetOrvikSensor() : nullptr;
        // Only another sensor with the default id is cleared: one of a different id stays on the
        // channel, and so does the sensor being restored, even if it has that id itself.
        if (held && held != removed && held->GetSensorID() == DefaultPortSensorId
            && channel->GetOrvikInterface())
            channel->GetOrvikInterface()->RemoveSensor(channel, false, false, nullptr);
    }
}
