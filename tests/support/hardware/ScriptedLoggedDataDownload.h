#pragma once

#include "hardware/manager/ILoggedDataDownload.h"

#include <QVector>

#include <functional>

// A download of logged data that plays a script: it ends with the given outcome after the given
// number of polls (never, for a device that stops answering), running the delivery when it begins
// and handing over one block of the logged run on each poll, as a device sends its log in parts.
// Put in place for its lifetime.
class ScriptedLoggedDataDownload : public Korvel::ILoggedDataDownload
{
public:
    ScriptedLoggedDataDownload();
    ~ScriptedLoggedDataDownload() override;

    bool Begin(const QVector<Korvel::ISensor*>& devices) override;
    Progress Poll() override;
    void Cancel() override { ++mCancels; }

    // What the script does.
    bool mBegins = true;
    Progress mOutcome = Done;
    // Polls before the outcome; negative: it never ends.
    int mPollsBeforeEnd = 1;
    std::function<void()> mDeliver;
    // The logged run: block i is delivered by poll i + 1, before the poll answers.
    QVector<std::function<void()>> mBlocks;
    // What happened.
    QVector<Korvel::ISensor*> mDevices;
    int mPolls = 0;
    int mCancels = 0;
};
