#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"

#include <QList>
#include <QUndoCommand>
#include <QUuid>

// Stands for the data panel's deletion of a data source (issue 207) in tests: redo takes the deleted
// source out of every other source's error bounds and deletes it restorably; undo brings it back and
// restores those bounds. The error-source references are the deleting command's to restore, so that
// nothing is pushed from inside its redo. Sources are found by EUID on each step.
class ErrorSourceDeletionCommand : public QUndoCommand
{
public:
    explicit ErrorSourceDeletionCommand(const QUuid& euid)
        : QUndoCommand(QStringLiteral("Delete"))
        , mEUID(euid)
    {
    }

    void redo() override
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        ZData::IDataSource* deleted = repository ? repository->GetDataSource(mEUID) : nullptr;
        if (!deleted)
            return;
        mBounds.clear();
        QList<ZData::IDataSource*> sources;
        repository->ListDataSources(sources);
        for (ZData::IDataSource* source : qAsConst(sources)) {
            if (source->GetMaxAccuracySource().GetEUID() == mEUID
                || source->GetMinAccuracySource().GetEUID() == mEUID)
                mBounds.append(
                    { source->GetEUID(), source->GetMaxAccuracySource(), source->GetMinAccuracySource() });
        }
        // The repository announces the deletion while the bounds still name the source.
        repository->DeleteDataSource(mEUID, true);
        for (const Bound& bound : qAsConst(mBounds)) {
            ZData::IDataSource* source = repository->GetDataSource(bound.mSource);
            if (!source)
                continue;
            if (bound.mMaximum.GetEUID() == mEUID)
                source->SetMaxAccuracySource(ZDataToken());
            if (bound.mMinimum.GetEUID() == mEUID)
                source->SetMinAccuracySource(ZDataToken());
        }
    }

    void undo() override
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        if (!repository)
            return;
        repository->UndeleteDataSource(mEUID);
        for (const Bound& bound : qAsConst(mBounds)) {
            if (ZData::IDataSource* source = repository->GetDataSource(bound.mSource)) {
                source->SetMaxAccuracySource(bound.mMaximum);
                source->SetMinAccuracySource(bound.mMinimum);
            }
        }
    }

private:
    struct Bound
    {
        QUuid mSource;
        ZDataToken mMaximum;
        ZDataToken mMinimum;
    };
    QUuid mEUID;
    QList<Bound> mBounds;
};
