#pragma once
#include "framework/core/update/IUpdateHandOff.h"

#include <QString>
#include <QUrl>

// What the update manager handed to the user, and what the hand-off answers.
struct HandOffRecord
{
    int mCalls = 0;
    QUrl mPage;
    QString mPath;
    bool mResult = true;
};

// The hand-off of update tests: records instead of showing anything.
class RecordingHandOff : public IUpdateHandOff
{
public:
    explicit RecordingHandOff(HandOffRecord& record)
        : mRecord(record)
    {
    }
    bool ShowUpdate(const QUrl& releasePage, const QString& installerPath) override
    {
        ++mRecord.mCalls;
        mRecord.mPage = releasePage;
        mRecord.mPath = installerPath;
        return mRecord.mResult;
    }

private:
    HandOffRecord& mRecord;
};
