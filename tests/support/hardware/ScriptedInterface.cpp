/*
 * Reads of the simulated device are answered from maps keyed by channel that the test fills, and
 * each attempt is counted or listed before its outcome is known. A channel without an entry fails
 * the read and leaves the caller's output untouched.
 */
#include "tests/support/hardware/ScriptedInterface.h"

#include "hardware/catalog/ZDatasheetCatalog.h"

#include <QDomElement>

#include <algorithm>

ScriptedInterface::ScriptedInterface(int type)
{
    SetType(type);
    BuildChannels(type);
}

bool ScriptedInterface::ReadSensorDatasheet(int channel, QDomElement& element)
{
    ++mDatasheetReads;
    const auto served = mDatasheets.constFind(channel);
    return served != mDatasheets.constEnd()
        && ZDatasheetCatalog::Instance().ParseBinaryDatasheet(QString(), *served, element);
}

void ScriptedInterface::Report(int channel, int sensorId, bool createNew)
{
    // The flag is cleared first, so WasQueried speaks of the latest report and not an earlier one.
    mQueried = false;
    OnSensorIdentified(channel, sensorId, &mQueried, createNew, true);
}

bool ScriptedInterface::ReadFactoryCalibration(int channel, int count, QVector<double>& values)
{
    mCalibrationReads.append(count);
    const auto served = mCalibrations.constFind(channel);
    if (served == mCalibrations.constEnd())
        return false;
    values = *served;
    return true;
}

int ScriptedInterface::ReadSensorStatus(OrvikSensor*)
{
    ++mStatusReads;
    return mInputStatus;
}

bool ScriptedInterface::SendSensorCommand(OrvikSensor*, int value, int width)
{
    mSensorCommands.append(QStringLiteral("%1/%2").arg(value).arg(width));
    return true;
}

bool ScriptedInterface::ReadSensorMemory(int channel, int size, uint8_t* bytes)
{
    ++mMemoryReads;
    const auto served = mMemory.constFind(channel);
    // A request for more bytes than are served fails without a partial copy: with 8 bytes served,
    // asking for 4 gives the first 4, and asking for 16 gives none.
    if (served == mMemory.constEnd() || !bytes || size < 0 || size > served->size())
        return false;
    std::copy(served->constBegin(), served->constBegin() + size, bytes);
    return true;
}
