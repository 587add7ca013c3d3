#include "hardware/manager/OrvikHardware.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/interfaces/computer/ComputerInterface.h"
#include "hardware/interfaces/onboard/OnBoardSensorInterface.h"
#include "hardware/manager/events/ComputerInterfaceRemovedEventArgs.h"
#include "hardware/measurements/HardwareDatasheetNames.h"
#include "hardware/measurements/VideoFileSensor.h"
#include "hardware/measurements/VideoSnapshotSensor.h"

#include <QDebug>
#include <QDomDocument>

#include <algorithm>
#include <utility>

// The computer interface with its video sensors in the registry, kept for undo and given back, and
// the computer's sound rates.

ComputerInterface* OrvikHardware::FindComputerInterface(int* index) const
{
    if (index)
        *index = 0;
    if (!mVideoServices)
        return nullptr;
    for (int position = 0; position < mInterfaces.size(); ++position) {
        if (mInterfaces[position]->GetType() != ComputerInterface::ComputerType)
            continue;
        if (index)
            *index = position;
        return dynamic_cast<ComputerInterface*>(mInterfaces[position]);
    }
    return nullptr;
}

ComputerInterface* OrvikHardware::GetComputerInterface()
{
    if (!mVideoServices)
        return nullptr;
    if (ComputerInterface* listed = FindComputerInterface())
        return listed;
    OrvikInterface* made = CreateInterfaceObject(ComputerInterface::ComputerType, 0, true);
    auto* computer = dynamic_cast<ComputerInterface*>(made);
    if (!computer) {
        delete made;
        return nullptr;
    }
    AppendInterface(computer);
    return computer;
}

template <typename Sensor>
VideoSensor* OrvikHardware::AddVideoSensorOfKind(const QUuid& camera, bool on, bool announce)
{
    if (!mVideoServices)
        return nullptr;
    auto* sensor = new Sensor(camera);
    QDomDocument document;
    QDomElement datasheet = document.createElement(HardwareDatasheetNames::SensorElement);
    document.appendChild(datasheet);
    if (ZDatasheetCatalog::Instance().GetSensorElement(Sensor::DatasheetId, datasheet)
        && !VideoSensor::BuildVideoSensorMeasurements(sensor, datasheet)) {
        delete sensor;
        return nullptr;
    }
    ComputerInterface* computer = GetComputerInterface();
    if (!computer || !computer->AddVideoSensor(sensor, on, announce)) {
        delete sensor;
        return nullptr;
    }
    return sensor;
}

VideoSensor* OrvikHardware::AddVideoFileSensor(const QUuid& euid, bool on, bool announce)
{
    return AddVideoSensorOfKind<VideoFileSensor>(euid, on, announce);
}

VideoSensor* OrvikHardware::AddVideoSnapshotSensor(const QUuid& euid, bool on, bool announce)
{
    return AddVideoSensorOfKind<VideoSnapshotSensor>(euid, on, announce);
}

QVector<Korvel::IVideoSensor*> OrvikHardware::GetVideoSensors()
{
    ComputerInterface* computer = FindComputerInterface();
    return computer ? computer->GetVideoSensors() : QVector<Korvel::IVideoSensor*>();
}

Korvel::IVideoSensor* OrvikHardware::FindVideoSensor(const QUuid& euid)
{
    for (Korvel::IVideoSensor* sensor : GetVideoSensors()) {
        if (sensor->GetEUID() == euid)
            return sensor;
    }
    return nullptr;
}

QVector<Korvel::IVideoSensor*> OrvikHardware::GetComputerVideoSensors()
{
    ComputerInterface* computer = FindComputerInterface();
    return computer ? computer->GetConnectedVideoSensors() : QVector<Korvel::IVideoSensor*>();
}

QVector<Korvel::IVideoSensor*> OrvikHardware::GetBoundComputerVideoSensors()
{
    ComputerInterface* computer = FindComputerInterface();
    return computer ? computer->GetVideoSensorsStatusZeroOrTwo() : QVector<Korvel::IVideoSensor*>();
}

Korvel::IVideoSensor* OrvikHardware::FindRemovedVideoSensor(const QUuid& euid)
{
    if (!mVideoServices)
        return nullptr;
    for (int index = mRemovedVideoSensors.size() - 1; index >= 0; --index) {
        if (mRemovedVideoSensors[index]->GetEUID() == euid)
            return mRemovedVideoSensors[index];
    }
    return nullptr;
}

bool OrvikHardware::RemoveVideoSensor(const QUuid& euid, bool keep)
{
    ComputerInterface* computer = FindComputerInterface();
    if (!computer)
        return false;
    const bool removed = computer->RemoveVideoSensor(euid, keep);
    if (!computer->IsConnected()) {
        mInterfaces.removeOne(computer);
        Korvel::ComputerInterfaceRemovedEventArgs arguments(computer);
        OnComputerInterfaceRemoved.Raise(*this, arguments);
        delete computer;
    }
    return removed;
}

bool OrvikHardware::KeepRemovedVideoSensor(VideoSensor* sensor)
{
    if (!sensor)
        return false;
    mRemovedVideoSensors.append(sensor);
    return true;
}

bool OrvikHardware::RestoreVideoSensor(Korvel::IVideoSensor* face, bool a, bool b, bool c)
{
    auto* wanted = dynamic_cast<VideoSensor*>(face);
    if (!wanted)
        return false;
    ComputerInterface* computer = GetComputerInterface();
    if (!computer) {
        qDebug() << "unable to obtain a computer interface to restore video sensor into";
        return false;
    }
    const QUuid euid = wanted->GetEUID();
    const auto kept = std::find_if(mRemovedVideoSensors.begin(), mRemovedVideoSensors.end(),
        [&euid](VideoSensor* sensor) { return sensor->GetEUID() == euid; });
    if (kept == mRemovedVideoSensors.end())
        return false;
    VideoSensor* sensor = *kept;
    mRemovedVideoSensors.erase(kept);
    sensor->ReconnectSource(a, b, c);
    return computer->RestoreVideoSensor(sensor);
}

bool OrvikHardware::DeleteRemovedVideoSensor(const QUuid& euid)
{
    const auto kept = std::find_if(mRemovedVideoSensors.begin(), mRemovedVideoSensors.end(),
        [&euid](VideoSensor* sensor) { return sensor->GetEUID() == euid; });
    if (kept == mRemovedVideoSensors.end())
        return false;
    VideoSensor* sensor = *kept;
    mRemovedVideoSensors.erase(kept);
    delete sensor;
    return true;
}

void OrvikHardware::DeleteRemovedVideoSensors()
{
    const QVector<VideoSensor*> sensors = std::exchange(mRemovedVideoSensors, {});
    qDeleteAll(sensors);
}

void OrvikHardware::GetSoundSampleRates(QVector<int>& rates)
{
    rates.clear();
    for (OrvikInterface* iface : qAsConst(mInterfaces)) {
        if (auto* onBoard = dynamic_cast<OnBoardSensorInterface*>(iface)) {
            onBoard->ListSoundRates(rates);
            return;
        }
    }
}
