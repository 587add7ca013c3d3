#pragma once
#include "CrossPlatform/app/ITextDataImport.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/platform/ProgressCancelException.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

// A text importer whose outcome the test chooses. Like a real import that got part of the way, it puts
// one data source into the experiment's repository before it answers, and its roll-back takes out what it
// put in. Main thread.
class TestDataImport : public ITextDataImport
{
public:
    enum class Outcome { Read, Fails, Cancelled };

    explicit TestDataImport(Outcome outcome = Outcome::Read)
        : mOutcome(outcome)
    {
    }

    bool Import(const QString& path) override
    {
        mImported << path;
        if (ZDataRepository* repository = ZDataRepository::Instance())
            mMade << repository
                         ->CreateConstant(QStringLiteral("Imported %1").arg(mImported.size()),
                             ZDataValue::MakeSet(1.0), true)
                         .GetEUID();
        if (mOutcome == Outcome::Cancelled)
            throw ProgressCancelException();
        return mOutcome == Outcome::Read;
    }
    void RollBack() override
    {
        ++mRollBacks;
        if (ZDataRepository* repository = ZDataRepository::Instance()) {
            for (const QUuid& euid : mMade)
                repository->DeleteDataSource(euid, false);
        }
        mMade.clear();
    }

    Outcome mOutcome;
    QStringList mImported;
    QList<QUuid> mMade;
    int mRollBacks = 0;
};
