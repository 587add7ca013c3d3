/*
 * The object registers itself as the hub's download while it exists, and its script advances by
 * one step with each Poll after Begin has reset the count.
 */
#include "tests/support/hardware/ScriptedLoggedDataDownload.h"

#include "hardware/manager/OrvikHardware.h"

ScriptedLoggedDataDownload::ScriptedLoggedDataDownload()
{
    OrvikHardware::SetLoggedDataDownload(this);
}

ScriptedLoggedDataDownload::~ScriptedLoggedDataDownload()
{
    OrvikHardware::SetLoggedDataDownload(nullptr);
}

bool ScriptedLoggedDataDownload::Begin(const QVector<Korvel::ISensor*>& devices)
{
    mDevices = devices;
    mPolls = 0;
    if (mBegins && mDeliver)
        mDeliver();
    return mBegins;
}

Korvel::ILoggedDataDownload::Progress ScriptedLoggedDataDownload::Poll()
{
    ++mPolls;
    if (mPolls <= mBlocks.size())
        mBlocks[mPolls - 1]();
    // With mPollsBeforeEnd at 3, polls 1 and 2 answer Running and poll 3 gives the outcome; 0 ends
    // on the first poll, just as 1 does.
    if (mPollsBeforeEnd < 0 || mPolls < mPollsBeforeEnd)
        return Running;
    return mOutcome;
}
