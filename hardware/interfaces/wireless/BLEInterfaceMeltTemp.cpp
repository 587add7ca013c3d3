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

// The low 16 bits of a step's number; one no integer holds goes as 0.
quint16 StepWord(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9.2e18)
        return 0;
    return quint16(quint64(qint64(value)));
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

bool BLEInterface::SendMeltTempCommand(quint8 code, const QVector<quint16>& words)
{
    if (!mDriver)
        return false;
    QByteArray command(1, char(code));
    for (quint16 word : words) {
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
    if (!mMeltTemp)
        return false;
    mMeltTemp->mHeating = true;
    mMeltTemp->mCooling = false;
    RaiseMeltTemp(HeatingStarted, -1, 0, 0.0);
    return SendMeltTempCommand(HeatCommand, {});
}

bool BLEInterface::StartMeltTempCooling()
{
    if (!mMeltTemp)
        return false;
    mMeltTemp->mHeating = false;
    mMeltTemp->mCooling = true;
    RaiseMeltTemp(CoolingStarted, -1, 0, 0.0);
    return SendMeltTempCommand(CoolCommand, { quint16(CoolingTarget) });
}

bool BLEInterface::StopMeltTemp()
{
    if (!mMeltTemp)
        return false;
    EndMeltTempRun();
    return SendMeltTempCommand(StopCommand, {});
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
        const double target = text.mid(2, comma - 2).trimmed().toDouble();
        const double rate = text.mid(comma + 1).trimmed().toDouble();
        SendMeltTempCommand(RampCommand, { StepWord(target), StepWord(rate * 100.0) });
        RaiseMeltTemp(RampStep, step, qint32(StepWord(target)), rate);
    } else if (text.startsWith(QLatin1String("5:"))) {
        const double value = text.mid(2).trimmed().toDouble();
        SendMeltTempCommand(RampCommand, { 1, StepWord(value * 100.0) });
        RaiseMeltTemp(FiveStep, step, qint32(StepWord(value)), 0.0);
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
