/*
 * Gives every device operation a harmless default, so shared code can call it on an interface
 * without first asking whether the feature exists. Commands mostly answer false for not done,
 * while numeric queries answer 0 or -1 and object queries an empty value or null. The sampling
 * steps and channel checks such as IsChannelEnabled answer true, so that a family without special
 * needs is not held up. Result pointers are left unwritten, except in SupportsHardwareTrigger, so
 * callers must look at the return value first. StopSampling is the one default that works on the
 * channels.
 */
#include "hardware/manager/OrvikInterface.h"

#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QByteArray>

// The base answers of the device operations: an interface family that has the device feature
// overrides the operation.

QVector<Korvel::IHardwareAccessory*> OrvikInterface::GetAccessories(int)
{
    return {};
}

// Empty even when channels carry outputs, because mChannels is not consulted. Use
// FindChannelOfOutput or the channels themselves to reach those.
QVector<Korvel::IOutput*> OrvikInterface::GetOutputs()
{
    return {};
}

int OrvikInterface::GetAccessoryType()
{
    return 0;
}

void OrvikInterface::PollForConnections()
{
}

QString OrvikInterface::GetConnectionInfo()
{
    return QString();
}

// -1 cannot be mistaken for an empty battery as 0 could. Neither flag is written, so the caller
// must initialise both.
int OrvikInterface::GetBatteryLevel(bool*, bool*)
{
    return -1;
}

int OrvikInterface::GetStatusValue()
{
    return 0;
}

QString OrvikInterface::GetInstrumentSerialNumber()
{
    return QString();
}

int OrvikInterface::GetLoggedChannels(bool)
{
    return 0;
}

int64_t OrvikInterface::GetLoggedByteCount()
{
    return 0;
}

int64_t OrvikInterface::GetLoggingCapacity(const QVector<double>&)
{
    return 0;
}

int64_t OrvikInterface::GetDefaultLoggingCapacity()
{
    return 0;
}

int OrvikInterface::GetDeviceStatus()
{
    return -1;
}

void OrvikInterface::Suspend()
{
}

void OrvikInterface::Resume()
{
}

int OrvikInterface::GetExpansionPortMode()
{
    return 0;
}

void OrvikInterface::SetExpansionPortMode(int)
{
}

int OrvikInterface::GetSampleRateLimitCode()
{
    return 0;
}

bool OrvikInterface::IsSaved()
{
    return true;
}

bool OrvikInterface::IsLoadable()
{
    return true;
}

int OrvikInterface::GetErrorCode()
{
    return 0;
}

// Null means that the interface offers no such settings, so test the result before use.
Korvel::ISpectrometerSettings* OrvikInterface::AsSpectrometerSettings()
{
    return nullptr;
}

Korvel::IStressStrainInterface* OrvikInterface::AsStressStrainInterface()
{
    return nullptr;
}

void OrvikInterface::SetSoundInputSettings(double, double, int, double)
{
}

void OrvikInterface::SendKeepAlive()
{
}

void OrvikInterface::PollForData()
{
}

// True means that nothing stands in the way of sampling, not that the device was contacted; an
// override returns false to report a failure.
bool OrvikInterface::PrepareSampling()
{
    return true;
}

bool OrvikInterface::StartSampling(int)
{
    return true;
}

// The value alone does not tell this default from a true reading of zero.
double OrvikInterface::ReadSingleSample(OrvikMeasurement*)
{
    return 0.0;
}

// Forwards to ReadSensorRangeCode, so a family that overrides that one gets a matching status as
// well. With both defaults in place the answer is -1.
int OrvikInterface::ReadSensorStatus(OrvikSensor* sensor)
{
    // The universal interfaces answer the active inputs as the sensor's range code.
    return ReadSensorRangeCode(sensor);
}

// Accepts any period unchanged: 0.05 comes back as 0.05. A family with rate limits has to adjust
// it in its override.
double OrvikInterface::CoerceSampleRate(OrvikSensor*, double period, bool)
{
    return period;
}

// Answers without looking at the channel, so a true does not show that no sensor is on it.
bool OrvikInterface::IsChannelFree(int)
{
    return true;
}

void OrvikInterface::SensorsChanged(OrvikSensor*, OrvikSensor*)
{
}

void OrvikInterface::OnRestored()
{
}

QVector<Korvel::ISensor*> OrvikInterface::GetRelatedSensors(OrvikSensor*)
{
    return {};
}

void OrvikInterface::LoadChannelExtra(int, const QDomElement&)
{
}

void OrvikInterface::SaveChannelExtra(int, QDomElement&)
{
}

ISerialPort* OrvikInterface::GetSerialDriver()
{
    return nullptr;
}

int OrvikInterface::GetChannelStatus(int)
{
    return 0;
}

// -1 stands for no host, since 0 is a valid channel position.
int OrvikInterface::GetAdapterHostChannel(OrvikSensor*)
{
    return -1;
}

// IsChannelReady asks this before it looks at the plug state. With true here, the connection and
// the plugs alone decide; an override can hold back single channels.
bool OrvikInterface::IsChannelEnabled(OrvikInterfaceChannel*)
{
    return true;
}

bool OrvikInterface::RequestDisconnect()
{
    return false;
}

bool OrvikInterface::IsAccessoryConnected()
{
    return false;
}

bool OrvikInterface::StartDataLogging(const QVector<double>&)
{
    return false;
}

bool OrvikInterface::ExportLogData(bool)
{
    return false;
}

bool OrvikInterface::StopDataLogging()
{
    return false;
}

bool OrvikInterface::IsLogging()
{
    return false;
}

bool OrvikInterface::IsInUse()
{
    return false;
}

bool OrvikInterface::WriteIseMeasurementId()
{
    return false;
}

bool OrvikInterface::RefreshDeviceState()
{
    return false;
}

bool OrvikInterface::SetKiwetLed(int, int, int)
{
    return false;
}

bool OrvikInterface::SetRgbLeds(int, int)
{
    return false;
}

bool OrvikInterface::ClearKiwetLeds()
{
    return false;
}

bool OrvikInterface::SendAccessoryCommand(int, int)
{
    return false;
}

bool OrvikInterface::SetActuvoServo(int, double, double)
{
    return false;
}

bool OrvikInterface::SetActuvoDualStepper(const std::array<double, 8>&, int)
{
    return false;
}

bool OrvikInterface::SetActuvoSignals(int, int, const QByteArray&)
{
    return false;
}

// None of the four results is written, so they hold nothing usable after a false.
bool OrvikInterface::GetActuvoStepperInfo(int*, int*, int*, int*)
{
    return false;
}

bool OrvikInterface::GetActuvoServoInfo(bool*, bool*)
{
    return false;
}

bool OrvikInterface::UploadActuvoCode(const QByteArray&, int)
{
    return false;
}

bool OrvikInterface::ExecuteOrvcode(int, int)
{
    return false;
}

bool OrvikInterface::ReadOrvcodeStatus(int*, int*, int*)
{
    return false;
}

bool OrvikInterface::SetAccessorySpeed(int, double)
{
    return false;
}

bool OrvikInterface::ResetAccessory()
{
    return false;
}

bool OrvikInterface::SetAccessoryTarget(int, double)
{
    return false;
}

bool OrvikInterface::SetMeltTempProgram(const QString&)
{
    return false;
}

bool OrvikInterface::PauseMeltTemp()
{
    return false;
}

bool OrvikInterface::StartMeltTemp()
{
    return false;
}

bool OrvikInterface::StartMeltTempCooling()
{
    return false;
}

bool OrvikInterface::StopMeltTemp()
{
    return false;
}

bool OrvikInterface::SendDeviceCommand(int, int)
{
    return false;
}

bool OrvikInterface::IsMeltTempRunning()
{
    return false;
}

bool OrvikInterface::SendIndicatorCommand(int)
{
    return false;
}

bool OrvikInterface::SetLightSourceRange(double, double)
{
    return false;
}

bool OrvikInterface::SetLightSourceMode(int)
{
    return false;
}

bool OrvikInterface::GetLightSourceState(uint8_t*)
{
    return false;
}

bool OrvikInterface::SetGeigerVoltages(bool, double, double)
{
    return false;
}

bool OrvikInterface::EnableBeeper(bool)
{
    return false;
}

bool OrvikInterface::ReadBeeper(bool*)
{
    return false;
}

bool OrvikInterface::GetProbeVersions(int*, int*, QString*)
{
    return false;
}

bool OrvikInterface::SendSoundCommand(int)
{
    return false;
}

bool OrvikInterface::IsExpansionPortPresent()
{
    return false;
}

bool OrvikInterface::IsExpansionPortActive()
{
    return false;
}

bool OrvikInterface::HasExpansionPortSensor()
{
    return false;
}

bool OrvikInterface::SetRange(int, int)
{
    return false;
}

bool OrvikInterface::GetProbeChoices(int, QVector<QPair<QString, int>>&)
{
    return false;
}

bool OrvikInterface::ReadOutputValue(OrvikOutput*, int, double*)
{
    return false;
}

bool OrvikInterface::ApplyOutputState(OrvikOutput*)
{
    return false;
}

// Like the other output updates that follow, this sends nothing and leaves the output object as it
// is. The false tells the caller that the setting did not reach a device.
bool OrvikInterface::UpdateOutputAutoMode(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputWaveType(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputFrequency(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputDutyCycle(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputPhase(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputScale(OrvikOutput*)
{
    return false;
}

// ClearChannels calls this after setting the level to zero and ignores the answer, so the default
// does not hinder teardown. An override must not keep the pointer, because the output is deleted
// right after that call.
bool OrvikInterface::UpdateOutputDcVoltage(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputDcOffset(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputDcLimit(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputCurrentLimitType(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputSweepType(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputSweepInitFrequency(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputSweepFinalFrequency(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputSweepStepFrequency(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::UpdateOutputSweepDuration(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::ZeroOutputs()
{
    return false;
}

bool OrvikInterface::CanCreateOutputsFromFile()
{
    return false;
}

bool OrvikInterface::DetachAccessoryOutput(OrvikOutput*)
{
    return false;
}

bool OrvikInterface::SetAccessoryType(int)
{
    return false;
}

bool OrvikInterface::AddAccessory(int)
{
    return false;
}

bool OrvikInterface::RemoveAccessory(int)
{
    return false;
}

bool OrvikInterface::SetUsbDriver(UsbDriver*)
{
    return false;
}

// The port is not stored, so GetSerialDriver still answers null and the caller keeps
// responsibility for it.
bool OrvikInterface::SetSerialDriver(ISerialPort*)
{
    return false;
}

// The vector is neither filled nor cleared, so earlier contents survive a false.
bool OrvikInterface::ReadFactoryCalibration(int, int, QVector<double>&)
{
    return false;
}

bool OrvikInterface::ReadSensorDatasheet(int, QDomElement&)
{
    return false;
}

bool OrvikInterface::IsExpansionChannel(int)
{
    return false;
}

bool OrvikInterface::SetChannelMode(int, int)
{
    return false;
}

bool OrvikInterface::ZeroSensor(int)
{
    return false;
}

bool OrvikInterface::ReadUserCalibration(int, int, uint8_t*)
{
    return false;
}

bool OrvikInterface::WriteUserCalibration(int, int, const uint8_t*)
{
    return false;
}

bool OrvikInterface::DeleteUserCalibration(int)
{
    return false;
}

bool OrvikInterface::SendModeTime(bool)
{
    return false;
}

bool OrvikInterface::RunDeviceCalibration()
{
    return false;
}

bool OrvikInterface::RunDeviceCalibrationWithFlag(bool)
{
    return false;
}

bool OrvikInterface::SendInterfaceCalibration(bool)
{
    return false;
}

bool OrvikInterface::ReadSensorData(int, int, uint8_t*)
{
    return false;
}

bool OrvikInterface::WriteSensorData(int, int, const uint8_t*)
{
    return false;
}

bool OrvikInterface::ReadSensorMemory(int, int, uint8_t*)
{
    return false;
}

bool OrvikInterface::ReadStoredValue(uint8_t*)
{
    return false;
}

bool OrvikInterface::WriteStoredValue(double)
{
    return false;
}

bool OrvikInterface::DeleteStoredValue()
{
    return false;
}

bool OrvikInterface::SendSensorCommand(OrvikSensor*, int, int)
{
    return false;
}

// The flag is not written here, unlike in SupportsHardwareTrigger, so the caller has to give it a
// starting value.
bool OrvikInterface::IsMeasurementSaturated(OrvikMeasurement*, bool*)
{
    return false;
}

bool OrvikInterface::SupportsHardwareTrigger(OrvikMeasurement*, bool* mustUse)
{
    // The flag is optional. It is set to false so that a caller who reads it without checking the
    // result does not see an undefined value.
    if (mustUse != nullptr)
        *mustUse = false;
    return false;
}

// Finishes each sensor that is on once, even if it occupies several channels: with A, A, B all on,
// A and B are finished one time each. An override has to call this or do the same itself.
bool OrvikInterface::StopSampling()
{
    QVector<OrvikSensor*> finished;
    for (OrvikInterfaceChannel* channel : qAsConst(mChannels)) {
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (sensor && sensor->IsOn() && !finished.contains(sensor)) {
            finished.append(sensor);
            sensor->FinishSampling();
        }
    }
    return true;
}

bool OrvikInterface::IsAnalogInput(int)
{
    return false;
}

// InputCountOfSensor takes an id of zero or below as a sensor with one input and skips the
// catalog, so -1 passes through it without an error.
int OrvikInterface::ReadSensorId(int)
{
    return -1;
}

bool OrvikInterface::WriteAnalogInputWord(int, uint16_t)
{
    return false;
}

// Through ReadSensorStatus this -1 is the default sensor status as well.
int OrvikInterface::ReadSensorRangeCode(OrvikSensor*)
{
    return -1;
}

// Does nothing here; a family that keeps a scan list on its device overrides it.
void OrvikInterface::UpdateScanList(int, int)
{
}
