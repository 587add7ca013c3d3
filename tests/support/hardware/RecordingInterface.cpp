#include "tests/support/hardware/RecordingInterface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/measurements/OrvikOutput.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/support/hardware/CallJournal.h"

#include <QCoreApplication>
#include <QDomElement>
#include <QThread>

namespace {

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
    Note(QStringLiteral("Deleted"));
}

void RecordingInterface::PollForConnections()
{
    Note(QStringLiteral("PollForConnections"));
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
    mFeeds.append({ sensor, frames });
}

OrvikSensor* RecordingInterface::PlaceSensor(int sensorId, int channelIndex)
{
    QDomElement element;
    if (!ZDatasheetCatalog::Instance().GetSensorElement(sensorId, element))
        return nullptr;
    const QVector<OrvikInterfaceChannel*>& all = GetOrvikChannels();
    if (channelIndex < 0 || channelIndex >= all.size())
        return nullptr;
    auto* sensor = new OrvikSensor;
    sensor->BuildFromDatasheet(element);
    QVector<OrvikInterfaceChannel*> channels;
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

bool RecordingInterface::SetSerialDriver(ISerialPort* port)
{
    Note(port ? QStringLiteral("SetSerialDriver") : QStringLiteral("SetSerialDriver(null)"));
    return false;
}

bool RecordingInterface::Connect(const QString& portName)
{
    Note(QStringLiteral("Connect(%1)").arg(portName));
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

bool RecordingInterface::NoteBoard(const QString& call)
{
    QCoreApplication* application = QCoreApplication::instance();
    const bool onMain = application && QThread::currentThread() == application->thread();
    Note(onMain ? call : call + QStringLiteral(" off main"));
    return true;
}

bool RecordingInterface::SetKiwetLed(int x, int y, int level)
{
    return NoteBoard(QStringLiteral("SetKiwetLed(%1,%2,%3)").arg(x).arg(y).arg(level));
}

bool RecordingInterface::SetRgbLeds(int colour, int value)
{
    return NoteBoard(QStringLiteral("SetRgbLeds(%1,%2)").arg(quint32(colour)).arg(value));
}

bool RecordingInterface::SendAccessoryCommand(int mask, int states)
{
    return NoteBoard(QStringLiteral("SendAccessoryCommand(%1,%2)").arg(quint32(mask)).arg(quint32(states)));
}

bool RecordingInterface::SetActuvoServo(int flags, double value, double time)
{
    return NoteBoard(QStringLiteral("SetActuvoServo(%1,%2,%3)").arg(flags).arg(value).arg(time));
}

bool RecordingInterface::SetActuvoDualStepper(const std::array<double, 8>& values, int unit)
{
    QStringList parts;
    for (double value : values)
        parts << QString::number(value);
    return NoteBoard(
        QStringLiteral("SetActuvoDualStepper(%1,%2)").arg(parts.join(QLatin1Char(','))).arg(unit));
}

bool RecordingInterface::SetActuvoSignals(int mask, int value, const QByteArray& bytes)
{
    return NoteBoard(QStringLiteral("SetActuvoSignals(%1,%2,%3)")
                         .arg(mask)
                         .arg(value)
                         .arg(QString::fromLatin1(bytes.toHex(' '))));
}

bool RecordingInterface::GetActuvoStepperInfo(int* first, int* second, int* third, int* fourth)
{
    NoteBoard(QStringLiteral("GetActuvoStepperInfo"));
    if (mFailStatusReads)
        return false;
    const int busy = mBusyReads > 0 ? 1 : 0;
    if (busy)
        --mBusyReads;
    for (int* out : { first, second, third, fourth }) {
        if (out)
            *out = busy;
    }
    return true;
}

bool RecordingInterface::GetActuvoServoInfo(bool* first, bool* second)
{
    NoteBoard(QStringLiteral("GetActuvoServoInfo"));
    if (mFailStatusReads)
        return false;
    const bool busy = mBusyReads > 0;
    if (busy)
        --mBusyReads;
    if (first)
        *first = busy;
    if (second)
        *second = busy;
    return true;
}

bool RecordingInterface::ExecuteOrvcode(int first, int second)
{
    return NoteBoard(QStringLiteral("ExecuteOrvcode(%1,%2)").arg(first).arg(second));
}

bool RecordingInterface::ResetActuvo()
{
    return NoteBoard(QStringLiteral("ResetActuvo"));
}

bool RecordingInterface::FireCartAccessory()
{
    NoteBoard(QStringLiteral("FireCartAccessory"));
    return mFireAnswer;
}

bool RecordingInterface::ApplyOutputState(OrvikOutput* output)
{
    return NoteBoard(QStringLiteral("Output(%1,%2)").arg(output->IsEnabled()).arg(output->GetDCVoltage()));
}

bool RecordingInterface::UpdateOutputDcVoltage(OrvikOutput* output)
{
    return NoteBoard(QStringLiteral("OutputVoltage(%1)").arg(output->GetDCVoltage()));
}

QVector<Korvel::IOutput*> RecordingInterface::GetOutputs()
{
    QVector<Korvel::IOutput*> outputs;
    for (OrvikInterfaceChannel* channel : GetOrvikChannels()) {
        if (Korvel::IOutput* output = channel->GetOutput())
            outputs.append(output);
    }
    return outputs;
}
