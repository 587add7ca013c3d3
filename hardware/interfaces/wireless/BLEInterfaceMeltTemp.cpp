// BLEInterface: the melting-temperature apparatus's profile, run step by step by the data poll.
#include "hardware/interfaces/wireless/BLEInterface.h"

#include "framework/core/timing/ZTimeSource.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/MeltTempCommandEventArgs.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QDebug>
#include <QtEndian>

#include <cmath>

namespace {

constexpr int MeltTempDeviceType = 1065;
constexpr int MeltTempCompleted = 1;
constexpr quint8 RampCommand = 6;
constexpr quint8 HeatCommand = 5;
constexpr quint8 CoolCommand = 7;
constexpr quint8 StopCommand = 8;
constexpr quint8 LightCommand = 1;
constexpr quint8 LightReadCommand = 9;
constexpr int HighestLightLevel = 100;
constexpr int CoolingTarget = 40;

enum MeltTempKind {
    RampStep = 0,
    HoldStep = 1,
    WaitStep = 2,
    ParameterStep = 3,
    ParameterResetStep = 4,
    FiveStep = 5,
    HeatingStarted = 6,
    CoolingStarted = 7,
    HeatingEnded = 8,
    CoolingEnded = 9,
    ProfileFinished = 10,
};

qint64 MeltTempNowMs()
{
    return ZTimeSource::NowNs() / 1000000;
}

// A field of a command: the number truncated, when a 16-bit word holds it.
bool StepWord(double value, quint16& word)
{
    if (!std::isfinite(value) || value < 0.0 || value >= 65536.0)
        return false;
    word = quint16(value);
    return true;
}

} // namespace

void BLEInterface::RaiseMeltTemp(int kind, int step, int intValue, double value)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!hub)
        return;
    Korvel::MeltTempCommandEventArgs arguments(this, kind, step, intValue, value);
    hub->OnMeltTempCommand.Raise(*hub, arguments);
}

bool BLEInterface::SendMeltTempCommand(quint8 code, const QVector<double>& words)
{
    if (!mDriver)
        return false;
    QByteArray command(1, char(code));
    for (double value : words) {
        quint16 word = 0;
        if (!StepWord(value, word)) {
            qWarning("Melt Temp command %d not sent: field %g does not fit 16 bits", int(code), value);
            return false;
        }
        char bytes[2];
        qToLittleEndian<quint16>(word, bytes);
        command.append(bytes, 2);
    }
    return mDriver->SendCustomCommand(reinterpret_cast<const quint8*>(command.constData()), command.size());
}

bool BLEInterface::SetMeltTempProgram(const QString& program)
{
    if (!mMeltTemp)
        return false;
    *mMeltTemp = MeltTempRecord { program.split(QLatin1Char(';'), Qt::SkipEmptyParts), 0, false, 0, false, 0,
        mMeltTemp->mHeating, mMeltTemp->mCooling };
    mMeltTempEvent.store(0);
    return true;
}

bool BLEInterface::PauseMeltTemp()
{
    if (!mMeltTemp)
        return false;
    mMeltTemp->mStepDone = true;
    return true;
}

bool BLEInterface::StartMeltTemp()
{
    if (!mMeltTemp || !mDriver)
        return false;
    mMeltTemp->mHeating = true;
    mMeltTemp->mCooling = false;
    RaiseMeltTemp(HeatingStarted, -1, 0, 0.0);
    return SendMeltTempCommand(HeatCommand, {});
}

bool BLEInterface::StartMeltTempCooling()
{
    if (!mMeltTemp || !mDriver)
        return false;
    mMeltTemp->mHeating = false;
    mMeltTemp->mCooling = true;
    RaiseMeltTemp(CoolingStarted, -1, 0, 0.0);
    return SendMeltTempCommand(CoolCommand, { double(CoolingTarget) });
}

bool BLEInterface::StopMeltTemp()
{
    if (!mMeltTemp || !mDriver)
        return false;
    EndMeltTempRun();
    return SendMeltTempCommand(StopCommand, {});
}

bool BLEInterface::SetMeltTempLightLevel(int level, int mode)
{
    if (!mMeltTemp || !mDriver || level < 0 || level > HighestLightLevel || mode < 0 || mode > 255)
        return false;
    const quint8 command[] = { LightCommand, quint8(level), quint8(mode) };
    return mDriver->SendCustomCommand(command, int(sizeof command));
}

int BLEInterface::ReadMeltTempLightLevel()
{
    if (!mMeltTemp || !mDriver)
        return -1;
    const quint8 command[] = { LightReadCommand };
    QByteArray answer;
    if (!mDriver->SendCustomCommand(command, int(sizeof command), &answer) || answer.isEmpty())
        return -1;
    return quint8(answer.at(0));
}

bool BLEInterface::IsMeltTempRunning()
{
    return mMeltTemp && mMeltTemp->mCooling;
}

void BLEInterface::EndMeltTempRun()
{
    if (mMeltTemp->mHeating) {
        mMeltTemp->mHeating = mMeltTemp->mCooling = false;
        RaiseMeltTemp(HeatingEnded, -1, 0, 0.0);
    } else if (mMeltTemp->mCooling) {
        mMeltTemp->mHeating = mMeltTemp->mCooling = false;
        RaiseMeltTemp(CoolingEnded, -1, 0, 0.0);
    }
}

void BLEInterface::RestartMeltTempProfile()
{
    if (!mMeltTemp)
        return;
    mMeltTemp->mIndex = 0;
    mMeltTemp->mStepDone = true;
}

void BLEInterface::CheckMeltTempCompletion()
{
    if (!mMeltTemp)
        return;
    if (mMeltTempEvent.exchange(0) == MeltTempCompleted) {
        qInfo("Melt Temp operation completed");
        EndMeltTempRun();
        // The report is gone for the data poll; the step it completed must not wait for ever.
        mMeltTemp->mStepDone = true;
    }
}

void BLEInterface::RunMeltTempProfile()
{
    if (!mMeltTemp)
        return;
    MeltTempRecord& record = *mMeltTemp;
    if (mMeltTempEvent.exchange(0) == MeltTempCompleted) {
        qInfo("Melt Temp operation completed");
        record.mStepDone = true;
    }
    if (record.mHolding && MeltTempNowMs() >= record.mHoldDeadlineMs) {
        record.mStepDone = true;
        record.mHolding = false;
    }
    if (!record.mStepDone)
        return;
    const int count = record.mSteps.size();
    if (record.mIndex == count) {
        ++record.mIndex;
        RaiseMeltTemp(ProfileFinished, -1, 0, 0.0);
        return;
    }
    if (record.mIndex > count)
        return;
    const int step = record.mIndex++;
    record.mStepDone = false;
    TakeMeltTempStep(step, record.mSteps[step]);
}

void BLEInterface::TakeMeltTempStep(int step, const QString& text)
{
    MeltTempRecord& record = *mMeltTemp;
    if (text.startsWith(QLatin1String("0:")) && text.contains(QLatin1Char(','))) {
        const int comma = text.indexOf(QLatin1Char(','));
        const double duration = std::trunc(text.mid(2, comma - 2).trimmed().toDouble());
        const double target = text.mid(comma + 1).trimmed().toDouble();
        // A field out of range is not sent; the run waits at the step as at a malformed one.
        if (SendMeltTempCommand(RampCommand, { duration, target * 100.0 }))
            RaiseMeltTemp(RampStep, step, qint32(duration), target);
    } else if (text.startsWith(QLatin1String("5:"))) {
        const double target = text.mid(2).trimmed().toDouble();
        if (SendMeltTempCommand(RampCommand, { 1.0, target * 100.0 }))
            RaiseMeltTemp(FiveStep, step, qint32(target), 0.0);
    } else if (text.startsWith(QLatin1String("1:"))) {
        const int seconds = text.mid(2).trimmed().toInt();
        record.mHolding = true;
        record.mHoldDeadlineMs = MeltTempNowMs() + qint64(seconds) * 1000;
        RaiseMeltTemp(HoldStep, step, seconds, 0.0);
    } else if (text.startsWith(QLatin1Char('2'))) {
        RaiseMeltTemp(WaitStep, step, 0, 0.0);
    } else if (text.startsWith(QLatin1Char('3'))) {
        record.mParameter = text.mid(2).trimmed().toInt();
        record.mStepDone = true;
        RaiseMeltTemp(ParameterStep, step, record.mParameter, 0.0);
    } else if (text.startsWith(QLatin1Char('4'))) {
        record.mParameter = 0;
        record.mStepDone = true;
        RaiseMeltTemp(ParameterResetStep, step, 0, 0.0);
    }
}

void BLEInterface::CreateMeltTempRecord()
{
    if (GetType() == MeltTempDeviceType)
        mMeltTemp = std::make_unique<MeltTempRecord>();
}
