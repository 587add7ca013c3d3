#include "tests/support/hardware/RecordingInterface.h"

#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikTriggerState.h"
#include "tests/support/hardware/CallJournal.h"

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

bool RecordingInterface::StopSampling()
{
    OrvikHardware* hub = OrvikHardware::Instance();
    auto* trigger = hub ? static_cast<OrvikTriggerState*>(hub->GetTriggerState()) : nullptr;
    Note(trigger && trigger->mRestarting ? QStringLiteral("StopSampling(restarting)")
                                         : QStringLiteral("StopSampling"));
    return true;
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
