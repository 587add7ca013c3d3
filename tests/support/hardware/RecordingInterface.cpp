/*
 * Calls from the manager become journal entries through Note, which puts the interface's name in
 * front so that several interfaces can share one journal. The answers to sampling calls are the
 * ones set by the test, and PollForData replays the registered feeds into their sensors.
 * PlaceSensor builds catalog sensors onto the channels, where StartSampling finds them for its
 * reset.
 */
#include "tests/support/hardware/RecordingInterface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/support/hardware/CallJournal.h"

#include <QDomElement>

namespace {

// A missing hub or trigger state counts as not restarting, so calls can be noted without either.
bool IsHubRestarting()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    auto* trigger = hub ? static_cast<OrvikTriggerState*>(hub->GetTriggerState()) : nullptr;
    return trigger && trigger->mRestarting;
}

} // namespace

RecordingInterface::RecordingInterface(CallJournal& journal, const QString& name, int type)
    : mJournal(journal)
    , mName(name)
{
    SetType(type);
    SetIdentifier(name);
}

RecordingInterface::~RecordingInterface()
{
    // The journal is held by reference and written to even here, so it must outlive the interface.
    Note(QStringLiteral("Deleted"));
}

void RecordingInterface::PollForConnections()
{
    Note(QStringLiteral("PollForConnections"));
    // The action runs after the note, so anything it writes to the journal follows the poll that
    // caused it.
    if (mConnectionPollAction)
        mConnectionPollAction();
}

void RecordingInterface::Suspend()
{
    Note(QStringLiteral("Suspend"));
}

void RecordingInterface::Resume()
{
    Note(QStringLiteral("Resume"));
}

void RecordingInterface::SendKeepAlive()
{
    Note(QStringLiteral("SendKeepAlive"));
}

bool RecordingInterface::PrepareSampling()
{
    Note(QStringLiteral("PrepareSampling"));
    return mPrepareAnswer;
}

bool RecordingInterface::StartSampling(int startTime)
{
    Note(QStringLiteral("StartSampling(%1)%2")
             .arg(startTime)
             .arg(IsHubRestarting() ? QStringLiteral("(restarting)") : QString()));
    // The sensors are reset even when the scripted answer is a failed start.
    QVector<OrvikSensor*> sensors;
    GetSensorsInOrder(sensors);
    for (OrvikSensor* sensor : qAsConst(sensors))
        sensor->ResetForSampling();
    return mStartAnswer;
}

bool RecordingInterface::StopSampling()
{
    Note(IsHubRestarting() ? QStringLiteral("StopSampling(restarting)") : QStringLiteral("StopSampling"));
    return true;
}

void RecordingInterface::PollForData()
{
    // Feeds come first, then the action, then the count. Once DataPollCount has risen, the samples
    // of that poll are delivered and its action has finished, so a test can wait on the count.
    for (const QPair<OrvikSensor*, QByteArray>& feed : qAsConst(mFeeds)) {
        feed.first->DeliverRawSamples(
            reinterpret_cast<const uint8_t*>(feed.second.constData()), feed.second.size(), false);
    }
    if (mPollAction)
        mPollAction();
    ++mDataPolls;
}

void RecordingInterface::FeedOnEveryPoll(OrvikSensor* sensor, const QByteArray& frames)
{
    // The list is read by the data poll without a lock, so feeds are to be added while no poll is
    // running.
    mFeeds.append({ sensor, frames });
}

OrvikSensor* RecordingInterface::PlaceSensor(int sensorId, int channelIndex)
{
    // Both the catalog entry and the index are checked before the sensor is allocated, so a
    // refused call leaves nothing behind.
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element))
        return nullptr;
    const QVector<OrvikInterfaceChannel*>& all = GetOrvikChannels();
    if (channelIndex < 0 || channelIndex >= all.size())
        return nullptr;
    auto* sensor = new OrvikSensor;
    sensor->BuildFromDatasheet(element);
    QVector<OrvikInterfaceChannel*> channels;
    // A sensor of several inputs takes consecutive channels, stopping at the end of the list. With
    // four channels, a sensor of two inputs placed at index 3 gets its input 0 on the last channel
    // and no channel for input 1.
    for (int input = 0; input < sensor->GetInputCount() && channelIndex + input < all.size(); ++input) {
        channels.append(all[channelIndex + input]);
        channels.last()->SetSensor(sensor);
        channels.last()->SetInputIndex(input);
    }
    sensor->SetChannels(channels);
    sensor->AttachToInterface(this);
    return sensor;
}

void RecordingInterface::ResetInterface()
{
    Note(QStringLiteral("ResetInterface"));
}

bool RecordingInterface::ZeroOutputs()
{
    Note(QStringLiteral("ZeroOutputs"));
    return false;
}

bool RecordingInterface::SetUsbDriver(UsbDriver* driver)
{
    mUsbDriver = driver;
    Note(driver ? QStringLiteral("SetUsbDriver") : QStringLiteral("SetUsbDriver(null)"));
    return true;
}

// The port is noted but not kept, and the answer is a refusal, whereas SetUsbDriver stores its
// pointer, null included, and accepts.
bool RecordingInterface::SetSerialDriver(ISerialPort* port)
{
    Note(port ? QStringLiteral("SetSerialDriver") : QStringLiteral("SetSerialDriver(null)"));
    return false;
}

bool RecordingInterface::Connect(const QString& portName)
{
    Note(QStringLiteral("Connect(%1)").arg(portName));
    // The answer leaves mConnected alone, so IsConnected does not change through this flag.
    return true;
}

QString RecordingInterface::GetPortName()
{
    return mPortName.isEmpty() ? OrvikInterface::GetPortName() : mPortName;
}

void RecordingInterface::Note(const QString& call)
{
    mJournal.Add(mName + QLatin1Char(':') + call);
}

// The sensor asked about is left out of its own list: with A, B and C tied, asking for B gives A
// and C. Without ties the list is empty.
QVector<Korvel::ISensor*> RecordingInterface::GetRelatedSensors(OrvikSensor* sensor)
{
    QVector<Korvel::ISensor*> related;
    if (!mTiedRates)
        return related;
    for (Korvel::ISensor* other : GetSensors()) {
        if (other != sensor)
            related << other;
    }
    return related;
}
